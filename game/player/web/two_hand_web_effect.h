#pragma once
// A straight strand held between the two hands of an animated model.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"

namespace game {

class TwoHandWebEffect : public eng::Component {
  SF_TYPE(TwoHandWebEffect)

  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::LineRenderer> line;

  template <class V>
  void Fields(V& v) {
    v("animator", animator);
  }

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
