#include "game/liveops/days_and_sessions_counter.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace game {

void DaysAndSessionsCounter::Awake() {
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<DaysAndSessionsCounter>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  world().DontDestroyOnLoad(gameObject());
}

void DaysAndSessionsCounter::Start() {
  if (eng::InstanceSlotOf<DaysAndSessionsCounter>(world()).Get() != this) return;
  const int stored = eng::Prefs::GetInt(kSessionsKey, 0);
  const int counted = stored < 0 ? 0 : stored;  // a count below zero is no count
  sessions = counted == std::numeric_limits<int>::max() ? counted : counted + 1;
  eng::Prefs::SetInt(kSessionsKey, sessions);
  eng::Prefs::Save();
}

void DaysAndSessionsCounter::OnDestroy() {
  eng::ReleaseInstance(world(), *this);
}

}  // namespace game

SF_REGISTER(game::DaysAndSessionsCounter, "Game.DaysAndSessionsCounter",
            SF_BASES(eng::Component));
