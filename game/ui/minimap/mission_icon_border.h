#pragma once
// The pulsing ring around the HUD's mission icon: while enabled it restarts its scale and fade
// animations every 5 s of game time.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween_player.h"

namespace game {

class MissionIconBorder : public eng::Component {
  SF_TYPE(MissionIconBorder)

  static constexpr float kPulseSeconds = 5;

  eng::Ref<eng::TweenPlayer> size;
  eng::Ref<eng::TweenPlayer> opacity;

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("opacity", opacity);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine Pulse();
  eng::RoutineHandle pulse_;
};

}  // namespace game
