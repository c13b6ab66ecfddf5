#pragma once
// A gadget model's reveal: each time it is enabled its renderer's fill height climbs from 0 to
// maxValue in steps of one physics step times speed, one step per the same span of real time.
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/data/register_type.h"
#include "engine/render_scene/shader_floats.h"

namespace game {

class GadgetHoloEffect : public eng::Component {
  SF_TYPE(GadgetHoloEffect)

  // A mesh or figure renderer; unset: this object's own.
  eng::InterfaceRef<eng::IShaderFloatsRenderer> gadgetRenderer;
  float speed = 1;
  float maxValue = 1;

  template <class V>
  void Fields(V& v) {
    v("gadgetRenderer", gadgetRenderer);
    v("speed", speed);
    v("maxValue", maxValue);
  }

  void OnEnable() override;

 private:
  eng::Routine Reveal();
  void SetValue(float value);
};

}  // namespace game
