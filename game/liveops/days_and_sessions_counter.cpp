/*
 * Counts play days, all sessions and today's sessions, one step per game start. Awake settles
 * which instance counts and keeps it across scene loads; Start then reads the stored numbers,
 * opens a new day if the date text changed, and adds the session. The public fields hold the
 * results for other components, which should read them after this Start.
 */
#include "game/liveops/days_and_sessions_counter.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/local_date.h"

namespace game {
namespace {

// A stored count below zero is no count; one at the top stays there.
int Stored(const eng::World& world, const char* key) {
  const int stored = eng::Prefs::GetInt(world, key, 0);
  return stored < 0 ? 0 : stored;
}

// Stops at the largest int, where adding one would overflow.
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
  // A copy without the post must not count the same start twice.
  if (instance(world()) != this) return;
  if (clearOnStart) {
    for (const char* key : {kDaysKey, kSessionsKey, kLastSessionDayKey, kTodaySessionKey}) {
      eng::Prefs::DeleteKey(world(), key);
    }
  }
  days = Stored(world(), kDaysKey);
  sessions = Stored(world(), kSessionsKey);
  todaySession = Stored(world(), kTodaySessionKey);
  const std::string lastDay = eng::Prefs::GetString(world(), kLastSessionDayKey, "N/A");
  today_ = TodayKeyText(world());
  // Any difference counts as a new day, even a clock set back. With 2 days, 7 sessions and 3 today
  // stored, a new date gives 3, 8 and 1.
  if (lastDay != today_) IncreaseDays();
  IncreaseSessions();
}

void DaysAndSessionsCounter::IncreaseDays() {
  // Reset before IncreaseSessions runs, which then makes this start the day's first.
  todaySession = 0;
  days = OneMore(days);
  eng::Prefs::SetInt(world(), kDaysKey, days);
  eng::Prefs::SetString(world(), kLastSessionDayKey, today_);
  eng::Prefs::SetInt(world(), kTodaySessionKey, todaySession);
}

void DaysAndSessionsCounter::IncreaseSessions() {
  sessions = OneMore(sessions);
  todaySession = OneMore(todaySession);
  eng::Prefs::SetInt(world(), kTodaySessionKey, todaySession);
  eng::Prefs::SetInt(world(), kSessionsKey, sessions);
}

void DaysAndSessionsCounter::OnDestroy() { eng::ReleaseInstance(world(), *this); }

}  // namespace game

SF_REGISTER(game::DaysAndSessionsCounter, "Game.DaysAndSessionsCounter", SF_BASES(eng::Component));
