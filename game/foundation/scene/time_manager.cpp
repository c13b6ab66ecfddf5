#include "game/foundation/scene/time_manager.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {

eng::Ref<TimeManager>& TimeManager::Slot() {
  static eng::Ref<TimeManager> slot;
  return slot;
}

void TimeManager::Awake() {
  if (TimeManager* live = Slot().Get(); live && live != this) {
    world().Destroy(gameObject());
    return;
  }
  Slot() = this;
}

void TimeManager::OnDestroy() {
  if (Slot().Get() == this) Slot().Reset();
}

float TimeManager::ChosenScale() const {
  if (pause) return 0;
  if (focus) return kFocusScale;
  return expectedTimeScale;
}

void TimeManager::Update() { eng::Time::SetTimeScale(ChosenScale()); }

}  // namespace game

SF_REGISTER(game::TimeManager, "Game.TimeManager", SF_BASES(eng::Component));
