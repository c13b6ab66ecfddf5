#pragma once
// Interfaces are abstract C++ classes that registered types implement, found by full name so
// that the service locator and the event bus can look types up by interface. An interface names
// itself once, inside its body, with its own base interfaces if any:
//
//   class IAdService {
//    public:
//     SF_INTERFACE("Quarlo.IAdService")
//     virtual ~IAdService() = default;
//   };
//   template <class T> class IValidatorT : public IValidator {
//    public:
//     SF_INTERFACE("Quarlo.IValidatorT", IValidator)
//   };
#include <string_view>
#include <vector>

#include "engine/data/macro_util.h"

namespace eng {

struct InterfaceInfo {
  std::string_view fullName;
  std::vector<const InterfaceInfo*> bases;
};

template <class I>
concept NamedInterface = requires {
  I::StaticInterface();
};

template <NamedInterface I>
std::string_view InterfaceName() {
  return I::StaticInterface().fullName;
}

}  // namespace eng

#define SF_INTERFACE(fullName, ...)                                                             \
  static const ::eng::InterfaceInfo& StaticInterface() {                                        \
    static const ::eng::InterfaceInfo info{fullName, {SF_DETAIL_INTERFACE_BASES(__VA_ARGS__)}}; \
    return info;                                                                                \
  }

#define SF_DETAIL_INTERFACE_BASES(...) SF_DETAIL_FOR_EACH(SF_DETAIL_INTERFACE_BASE, _, __VA_ARGS__)
#define SF_DETAIL_INTERFACE_BASE(unused, I) &I::StaticInterface()
