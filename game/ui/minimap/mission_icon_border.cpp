/*
 * Runs one looping routine while enabled, restarting whichever of the two tweens are set.
 */
#include "game/ui/minimap/mission_icon_border.h"

namespace game {

void MissionIconBorder::OnEnable() { pulse_ = StartRoutine(Pulse()); }

// Pulse has no end of its own, so it is stopped through the handle kept by OnEnable.
void MissionIconBorder::OnDisable() { StopRoutine(pulse_); }

eng::Routine MissionIconBorder::Pulse() {
  for (;;) {
    if (eng::TweenPlayer* grow = size.Get()) grow->Restart();
    if (eng::TweenPlayer* fade = opacity.Get()) fade->Restart();
    co_await eng::Seconds{kPulseSeconds};
  }
}

}  // namespace game

SF_REGISTER(game::MissionIconBorder, "Game.MissionIconBorder", SF_BASES(eng::Component));
