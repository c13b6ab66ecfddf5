#include "game/foundation/components/tracker_auto.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void TrackerAuto::SetPathPosition(float position) {
  if (eng::VirtualCamera* camera = dollyCam.Get()) camera->dolly.pathPosition = position;
}

void TrackerAuto::Start() { SetPathPosition(0); }

void TrackerAuto::OnEnable() {
  playing_ = true;
  actualTime_ = 0;
}

void TrackerAuto::LateUpdate() {
  if (!playing_) return;
  actualTime_ += eng::Time::deltaTime(world());
  // A move of no length is over at once rather than a division by zero.
  const float done = time > 0 ? std::clamp(actualTime_ / time, 0.0f, 1.0f) : 1.0f;
  SetPathPosition(done * static_cast<float>(count));
  if (actualTime_ > time) {
    playing_ = false;
    if (autoDisable) gameObject().SetActive(false);
  }
}

}  // namespace game

SF_REGISTER(game::TrackerAuto, "Game.TrackerAuto", SF_BASES(eng::Component));
