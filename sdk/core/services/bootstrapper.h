#pragma once
// Sets up the service registry of its object once: when it wakes, or earlier on demand when a
// lookup reaches it first. An object carries at most one bootstrapper, always with a
// ServiceLocator (one is added when missing).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace quarlo {

class ServiceLocator;

class Bootstrapper : public eng::Component {
  SF_TYPE(Bootstrapper)

  // The registry of the same object.
  ServiceLocator& Container();
  void BootstrapOnDemand();

  void Awake() override;

 protected:
  Bootstrapper() = default;
  virtual void Bootstrap() = 0;

 private:
  eng::Ref<ServiceLocator> container_;
  bool hasBeenBootstrapped_ = false;
};

}  // namespace quarlo
