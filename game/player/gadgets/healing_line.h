#pragma once
// The healing drone's beam: two line renderers drawn over each other from the gun tip to the
// hero's chest, with an effect at each end. It hides by switching its parts off, so it may sit
// on the drone's own object.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"
#include "engine/math/vec3.h"

namespace game {

class HealingLine : public eng::Component {
  SF_TYPE(HealingLine)

  eng::Ref<eng::LineRenderer> mainRenderer;
  eng::Ref<eng::LineRenderer> secondRenderer;
  eng::Ref<eng::GameObject> originEffect;
  eng::Ref<eng::GameObject> targetEffect;

  template <class V>
  void Fields(V& v) {
    v("mainRenderer", mainRenderer);
    v("secondRenderer", secondRenderer);
    v("originEffect", originEffect);
    v("targetEffect", targetEffect);
  }

  void SetLine(const eng::Vec3& start, const eng::Vec3& end);
  void SetVisible(bool visible);
  bool visible() const { return visible_; }

 private:
  bool visible_ = true;
};

}  // namespace game
