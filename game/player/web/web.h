#pragma once
// A web line from a hand to a moving node (an enemy, a car), its far end there almost at once,
// with an optional end object stuck to the target and turned along the line.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "game/player/web/web_line.h"

namespace game {

class Web : public WebLine {
  SF_TYPE(Web)

  static constexpr float kReachRate = 120;

  eng::Ref<eng::Transform> zipPoint;  // the target
  eng::TemplateRef webEnd;
  bool useWebEnd = true;
  eng::Ref<eng::GameObject> webEndGO;

  template <class V>
  void Fields(V& v) {
    WebLine::Fields(v);
    v("zipPoint", zipPoint);
    v("webEnd", webEnd);
    v("useWebEnd", useWebEnd);
  }

  // The end object sits on the target, not under this line, so it goes with the line here.
  void OnDisable() override;

 protected:
  eng::Vec3 TargetPosition() const override;
  float ReachRate() const override { return kReachRate; }
  void Started() override;
  void Drawing() override;

 private:
  eng::Vec3 lastTarget_;  // where the target was, should it be destroyed first
};

}  // namespace game
