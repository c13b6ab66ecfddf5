#pragma once
// The marker a service interface lists for being reached through the global registry:
//   class IAdService : public quarlo::IGlobalService<IAdService> { ... };
//   IAdService::Register(this);            // the first registration under IAdService wins
//   if (IAdService::Exist()) IAdService::Global()->ShowBanner();
#include <type_traits>

#include "engine/core/object.h"
#include "sdk/core/logging/debugger.h"
#include "sdk/core/services/service_key.h"
#include "sdk/core/services/service_locator.h"

namespace quarlo {

template <class T>
class IGlobalService {
 public:
  // The service registered under T, or nullptr with the error line T's short name + " is null!".
  static T* Global() {
    T* service = nullptr;
    if (ServiceLocator::Global().TryGet<T>(service)) return service;
    Debugger::LogError(ShortTypeName<T>() + " is null!");
    return nullptr;
  }

  // Whether anything is registered under T; logs nothing.
  static bool Exist() {
    T* service = nullptr;
    return ServiceLocator::Global().TryGet<T>(service);
  }

  template <class S>
  requires std::is_base_of_v<eng::Object, S> && std::is_convertible_v<S*, T*>
  static void Register(S* service) { ServiceLocator::Global().Register<T>(service); }

 protected:
  IGlobalService() = default;
  ~IGlobalService() = default;
};

}  // namespace quarlo
