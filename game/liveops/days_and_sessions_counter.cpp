#include "game/liveops/days_and_sessions_counter.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/local_date.h"

namespace game {
namespace {

// A stored count below zero is no count; one at the top stays there.
int Stored(const char* key) {
  const int stored = eng::Prefs::GetInt(key, 0);
  return stored < 0 ? 0 : stored;
}

int OneMore(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

}  // namespace

void DaysAndSessionsCounter::Awake() {
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<DaysAndSessionsCounter>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  world().DontDestroyOnLoad(gameObject());
}

void DaysAndSessionsCounter::Start() {
  if (instance() != this) return;
  if (clearOnStart) {
    for (const char* key : {kDaysKey, kSessionsKey, kLastSessionDayKey, kTodaySessionKey}) {
      eng::Prefs::DeleteKey(key);
    }
  }
  days = Stored(kDaysKey);
  sessions = Stored(kSessionsKey);
  todaySession = Stored(kTodaySessionKey);
  const std::string lastDay = eng::Prefs::GetString(kLastSessionDayKey, "N/A");
  today_ = TodayKeyText(world());
  if (lastDay != today_) IncreaseDays();
  IncreaseSessions();
}

void DaysAndSessionsCounter::IncreaseDays() {
  todaySession = 0;
  days = OneMore(days);
  eng::Prefs::SetInt(kDaysKey, days);
  eng::Prefs::SetString(kLastSessionDayKey, today_);
  eng::Prefs::SetInt(kTodaySessionKey, todaySession);
}

void DaysAndSessionsCounter::IncreaseSessions() {
  sessions = OneMore(sessions);
  todaySession = OneMore(todaySession);
  eng::Prefs::SetInt(kTodaySessionKey, todaySession);
  eng::Prefs::SetInt(kSessionsKey, sessions);
}

void DaysAndSessionsCounter::OnDestroy() { eng::ReleaseInstance(world(), *this); }

}  // namespace game

SF_REGISTER(game::DaysAndSessionsCounter, "Game.DaysAndSessionsCounter", SF_BASES(eng::Component));
