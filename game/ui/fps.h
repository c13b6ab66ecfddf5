#pragma once
// The frame-rate readout: the rate of the latest frame, sampled ten times a second of game time
// and shown as a whole number.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class FPS : public eng::Component {
  SF_TYPE(FPS)

  static constexpr float kSampleSeconds = 0.1f;

  eng::Ref<eng::Text> fps;
  float count = 0;

  template <class V>
  void Fields(V& v) {
    v("fps", fps);
  }

  void Start() override;
  void Update() override;

 private:
  eng::Routine Sample();
  std::string text_;
};

}  // namespace game
