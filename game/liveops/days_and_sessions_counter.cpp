#include "game/liveops/days_and_sessions_counter.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace game {

eng::Ref<DaysAndSessionsCounter>& DaysAndSessionsCounter::Slot() {
  static eng::Ref<DaysAndSessionsCounter> slot;
  return slot;
}

void DaysAndSessionsCounter::Awake() {
  if (DaysAndSessionsCounter* live = Slot().Get(); live && live != this) {
    world().Destroy(gameObject());
    return;
  }
  Slot() = this;
  world().DontDestroyOnLoad(gameObject());
}

void DaysAndSessionsCounter::Start() {
  if (Slot().Get() != this) return;
  const int stored = eng::Prefs::GetInt(kSessionsKey, 0);
  const int counted = stored < 0 ? 0 : stored;  // a count below zero is no count
  sessions = counted == std::numeric_limits<int>::max() ? counted : counted + 1;
  eng::Prefs::SetInt(kSessionsKey, sessions);
  eng::Prefs::Save();
}

void DaysAndSessionsCounter::OnDestroy() {
  if (Slot().Get() == this) Slot().Reset();
}

}  // namespace game

SF_REGISTER(game::DaysAndSessionsCounter, "Game.DaysAndSessionsCounter",
            SF_BASES(eng::Component));
