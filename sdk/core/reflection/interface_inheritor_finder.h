#pragma once
// Finds every concrete registered class that implements an interface, and makes one of each, so
// that a package adds a console check or page just by declaring and registering a class. The
// registry lists types by full name; a scan is cached per interface in the caller's world and
// copies are handed out.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/interface_info.h"
#include "engine/data/type_info.h"

namespace eng {
class World;
}

namespace quarlo {

class InterfaceInheritorFinder {
 public:
  template <eng::NamedInterface I>
  static std::vector<const eng::TypeInfo*> FindAllInheritorsOf(eng::World& world) {
    return FindAllInheritorsOf(world, eng::InterfaceName<I>());
  }
  static std::vector<const eng::TypeInfo*> FindAllInheritorsOf(eng::World& world,
                                                               std::string_view interfaceFullName);

  // One new instance of each inheritor that can be made, in the same order.
  template <eng::NamedInterface I>
  static std::vector<std::unique_ptr<I>> CreateInstancesOfAllInheritors(eng::World& world) {
    std::vector<std::unique_ptr<I>> out;
    for (const eng::TypeInfo* type : FindAllInheritorsOf<I>(world)) {
      if (auto made = CreateInstance<I>(*type)) out.push_back(std::move(made));
    }
    return out;
  }

  // nullptr, silently, for a type without a default constructor; nullptr with the warning
  // "Could not create instance of " + short name + ": " + reason when making it fails.
  template <eng::NamedInterface I>
  static std::unique_ptr<I> CreateInstance(const eng::TypeInfo& type) {
    static_assert(std::has_virtual_destructor_v<I>, "instances are owned through the interface");
    if (!type.create) return nullptr;
    if (IsComponent(type)) {
      WarnNotCreated(type, "a component is made only on its object");
      return nullptr;
    }
    std::unique_ptr<eng::Object> made;
    try {
      made = type.create();
    } catch (const std::exception& e) {
      WarnNotCreated(type, e.what());
      return nullptr;
    } catch (...) {
      WarnNotCreated(type, "unknown error");
      return nullptr;
    }
    I* typed = dynamic_cast<I*>(made.get());
    if (!typed) {
      WarnNotCreated(type, "it is not a " + std::string(eng::InterfaceName<I>()));
      return nullptr;
    }
    made.release();
    return std::unique_ptr<I>(typed);
  }

  // Implements the interface, is not the interface itself and is not abstract.
  static bool IsValidInheritor(const eng::TypeInfo& type, std::string_view interfaceFullName);

  static void ClearCache(eng::World& world);

 private:
  static bool IsComponent(const eng::TypeInfo& type);
  static void WarnNotCreated(const eng::TypeInfo& type, std::string_view reason);
};

}  // namespace quarlo
