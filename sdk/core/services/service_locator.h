#pragma once
// One service registry, as a scene component. There is one global registry (made at its first use
// and kept across scene loads), at most one per scene, and any number on single objects. A lookup
// that misses here climbs: to the nearest registry on an ancestor object, else to the scene's
// registry, else to the global one.
//
// Main thread only; the statics have no lock.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "sdk/core/argument_error.h"
#include "sdk/core/services/service_key.h"
#include "sdk/core/services/service_manager.h"

namespace quarlo {

class ServiceLocator final : public eng::Component {
  SF_TYPE(ServiceLocator)

  static constexpr std::string_view k_globalServiceLocatorName = "ServiceLocator [Global]";

  // The global registry: the live one, else the first active ServiceLocatorGlobal in the loaded
  // scenes, else a new object "ServiceLocator [Global]" in the world's active scene.
  static ServiceLocator& Global(eng::World& world);
  // The nearest registry on the component's object or its ancestors, else ForSceneOf.
  static ServiceLocator& For(eng::Component& component);
  // The registry of the component's scene (set up on demand), else the global one.
  static ServiceLocator& ForSceneOf(eng::Component& component);
  // Forgets the world's global and scene registries; run before the first scene loads.
  static void ResetStatics(eng::World& world);

  // --- this registry's own table ---
  template <ServiceKey T, class S>
  requires std::is_base_of_v<eng::Object, S> && std::is_convertible_v<S*, T*> ServiceLocator&
  Register(S* service) {
    services_.Register<T>(service);
    return *this;
  }
  template <ServiceKey T>
  ServiceLocator& Register(std::nullptr_t) {
    services_.Register<T>(nullptr);
    return *this;
  }
  ServiceLocator& Register(std::string_view typeFullName, eng::Object* service) {
    services_.Register(typeFullName, service);
    return *this;
  }

  // --- lookups along the chain ---
  // The service under T, or an ArgumentError "Could not resolve type '...'.".
  template <ServiceKey T>
  T* Get() {
    const ServiceEntry* entry = FindInChain(ServiceKeyOf<T>(), nullptr);
    if (!entry) throw ArgumentError("Could not resolve type '" + ServiceKeyOf<T>() + "'.");
    return ServiceCast<T>(entry->Resolve());
  }
  // Sets service and returns the registry that holds it, or raises an ArgumentError
  // "ServiceLocator.Get: Service of type ... not registered".
  template <ServiceKey T>
  ServiceLocator& Get(T*& service) {
    ServiceLocator* holder = nullptr;
    const ServiceEntry* entry = FindInChain(ServiceKeyOf<T>(), &holder);
    if (!entry) {
      throw ArgumentError("ServiceLocator.Get: Service of type " + ServiceKeyOf<T>() +
                          " not registered");
    }
    service = ServiceCast<T>(entry->Resolve());
    return *holder;
  }
  template <ServiceKey T>
  bool TryGet(T*& service) {
    service = nullptr;
    const ServiceEntry* entry = FindInChain(ServiceKeyOf<T>(), nullptr);
    if (!entry) return false;
    service = ServiceCast<T>(entry->Resolve());
    return true;
  }

  ServiceManager& services() { return services_; }
  const ServiceManager& services() const { return services_; }

  void OnDestroy() override;

 private:
  friend class ServiceLocatorGlobal;
  friend class ServiceLocatorScene;

  void ConfigureAsGlobal(bool keepAcrossScenes);
  void ConfigureForScene();

  // The entry under typeFullName in this registry or the first one up the chain that has it.
  const ServiceEntry* FindInChain(std::string_view typeFullName, ServiceLocator** holder);
  bool TryGetNextInHierarchy(ServiceLocator*& next);

  ServiceManager services_;
};

}  // namespace quarlo
