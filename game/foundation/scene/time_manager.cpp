#include "game/foundation/scene/time_manager.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {

void TimeManager::Awake() {
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<TimeManager>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
}

void TimeManager::OnDestroy() { eng::ReleaseInstance(world(), *this); }

float TimeManager::ChosenScale() const {
  if (pause) return 0;
  if (focus) return kFocusScale;
  return expectedTimeScale;
}

void TimeManager::Update() { eng::Time::SetTimeScale(world(), ChosenScale()); }

}  // namespace game

SF_REGISTER(game::TimeManager, "Game.TimeManager", SF_BASES(eng::Component));
