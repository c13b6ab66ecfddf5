#pragma once
// Settings the armed mob's templates carry for their own tuning and for tools; nothing in the
// game reads them.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"

namespace game {

class ShooterVfx : public eng::Component {
  SF_TYPE(ShooterVfx)

  eng::Ref<eng::Transform> gunTipPosition;

  template <class V>
  void Fields(V& v) {
    v("gunTipPosition", gunTipPosition);
  }
};

class AI_Data : public eng::Component {
  SF_TYPE(AI_Data)

  float groundDrag = 0;
  float AIHeight = 0;
  eng::LayerMask groundLayer;
  float gravity = 0;
  eng::Ref<eng::GameObject> killCam;

  template <class V>
  void Fields(V& v) {
    v("groundDrag", groundDrag);
    v("AIHeight", AIHeight);
    v("groundLayer", groundLayer);
    v("gravity", gravity);
    v("killCam", killCam);
  }
};

}  // namespace game
