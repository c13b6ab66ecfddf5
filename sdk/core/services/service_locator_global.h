#pragma once
// Makes its object's registry the global one (kept across scene loads unless told otherwise).
#include "engine/data/fields.h"
#include "engine/data/register_type.h"
#include "sdk/core/services/bootstrapper.h"

namespace quarlo {

class ServiceLocatorGlobal final : public Bootstrapper {
  SF_TYPE(ServiceLocatorGlobal)

  template <class V>
  void Fields(V& v) {
    v("keepAcrossScenes", keepAcrossScenes);
  }

  bool keepAcrossScenes = true;

 protected:
  void Bootstrap() override;
};

}  // namespace quarlo
