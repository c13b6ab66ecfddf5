#pragma once
// Makes its object's registry the registry of its scene.
#include "engine/data/register_type.h"
#include "sdk/core/services/bootstrapper.h"

namespace quarlo {

class ServiceLocatorScene final : public Bootstrapper {
  SF_TYPE(ServiceLocatorScene)

 protected:
  void Bootstrap() override;
};

}  // namespace quarlo
