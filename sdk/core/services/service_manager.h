#pragma once
// The type-keyed table of one service registry. The key is the type a service is registered
// under, not the service's own class. The first registration under a key wins.
//
// Services are engine objects. One that lives in a world is held by handle, so once it is
// destroyed its entry reads as null rather than pointing at freed memory; one outside any world
// (a settings asset, a plain object) must outlive its registration.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "sdk/core/argument_error.h"
#include "sdk/core/services/service_key.h"

namespace quarlo {

struct ServiceEntry {
  std::string type;
  eng::Object* object = nullptr;
  eng::ObjectHandle handle;

  // The service; nullptr when it was registered as null or has been destroyed since.
  eng::Object* Resolve() const;
};

class ServiceManager {
 public:
  ServiceManager() = default;
  ServiceManager(const ServiceManager&) = delete;
  ServiceManager& operator=(const ServiceManager&) = delete;

  // Stores service under T (a null service too); a second service under T is logged as an error
  // and ignored.
  template <ServiceKey T, class S>
  requires std::is_base_of_v<eng::Object, S> && std::is_convertible_v<S*, T*> ServiceManager&
  Register(S* service) {
    return Add(ServiceKeyOf<T>(), service);
  }
  template <ServiceKey T>
  ServiceManager& Register(std::nullptr_t) {
    return Add(ServiceKeyOf<T>(), nullptr);
  }
  // Stores service under the type of that full name. A service that is not of that type (a null
  // one never is) raises an ArgumentError and nothing is stored.
  ServiceManager& Register(std::string_view typeFullName, eng::Object* service);

  // The service under T, or an ArgumentError when there is none.
  template <ServiceKey T>
  T* Get() const {
    const ServiceEntry* entry = Find(ServiceKeyOf<T>());
    if (!entry) {
      throw ArgumentError("ServiceManager.Get: Service of type " + ServiceKeyOf<T>() +
                          " not registered");
    }
    return ServiceCast<T>(entry->Resolve());
  }

  template <ServiceKey T>
  bool TryGet(T*& service) const {
    const ServiceEntry* entry = Find(ServiceKeyOf<T>());
    service = entry ? ServiceCast<T>(entry->Resolve()) : nullptr;
    return entry != nullptr;
  }

  // In registration order; a null or destroyed service reads as nullptr.
  std::vector<eng::Object*> RegisteredServices() const;

  // The entry under that full name, nullptr when nothing is registered under it.
  const ServiceEntry* Find(std::string_view typeFullName) const;

 private:
  ServiceManager& Add(const std::string& typeFullName, eng::Object* service);

  std::vector<ServiceEntry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace quarlo
