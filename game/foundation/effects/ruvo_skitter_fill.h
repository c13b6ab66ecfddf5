#pragma once
// A skin's fill-in: every time the object is enabled its renderer's fill height starts low and
// eases up past the top, in real time, so the skin fills in the same way while the game is slowed.
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/data/register_type.h"
#include "engine/render_scene/shader_floats.h"

namespace game {

class RuvoSkitterFill : public eng::Component {
  SF_TYPE(RuvoSkitterFill)

  // A mesh or figure renderer; unset: this object's own.
  eng::InterfaceRef<eng::IShaderFloatsRenderer> skinRenderer;
  float speed = 1;
  float minValue = 0.4f;
  float maxValue = 6;

  template <class V>
  void Fields(V& v) {
    v("skinRenderer", skinRenderer);
    v("speed", speed);
    v("minValue", minValue);
    v("maxValue", maxValue);
  }

  float currentValue() const { return currentValue_; }

  void OnEnable() override;
  void Update() override;

 private:
  float currentValue_ = 0;
};

}  // namespace game
