#pragma once
// The bases checks are made from. T names what the check looks for: the row shows T's short
// name, and a service check passes while the global registry holds something under T. A check
// class then adds only its Level (and its own IsValid when it is not about a service).
#include <string>

#include "sdk/core/console/i_validator.h"
#include "sdk/core/services/service_key.h"
#include "sdk/core/services/service_locator.h"
#include "sdk/core/type_names.h"

namespace quarlo {

template <class T>
class IValidatorT : public IValidator {
 public:
  std::string Name() const override { return ShortTypeName<T>(); }
};

template <ServiceKey T>
class IValidatorService : public IValidatorT<T> {
 public:
  bool IsValid(eng::World& world) const override {
    T* service = nullptr;
    return ServiceLocator::Global(world).TryGet<T>(service);
  }
};

}  // namespace quarlo
