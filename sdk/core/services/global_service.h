#pragma once
// The marker a service interface lists for being reached through the global registry:
//   class IAdService : public quarlo::IGlobalService<IAdService> { ... };
//   IAdService::Register(world(), this);   // the first registration under IAdService wins
//   if (IAdService::Exist(world())) IAdService::Global(world())->ShowBanner();
#include <type_traits>

#include "engine/core/object.h"
#include "sdk/core/logging/debugger.h"
#include "sdk/core/services/service_key.h"
#include "sdk/core/services/service_locator.h"

namespace quarlo {

template <class T>
class IGlobalService {
 public:
  // The service registered under T in the world's global registry, or nullptr with the error line
  // T's short name + " is null!".
  static T* Global(eng::World& world) {
    T* service = nullptr;
    if (ServiceLocator::Global(world).TryGet<T>(service)) return service;
    Debugger::LogError(world, ShortTypeName<T>() + " is null!");
    return nullptr;
  }

  // Whether anything is registered under T; logs nothing.
  static bool Exist(eng::World& world) {
    T* service = nullptr;
    return ServiceLocator::Global(world).TryGet<T>(service);
  }

  template <class S>
  requires std::is_base_of_v<eng::Object, S> && std::is_convertible_v<S*, T*>
  static void Register(eng::World& world, S* service) {
    ServiceLocator::Global(world).Register<T>(service);
  }

 protected:
  IGlobalService() = default;
  ~IGlobalService() = default;
};

}  // namespace quarlo
