// The day and session counter across starts and midnights, and the reminder notification.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "game/liveops/notification.h"
#include "platform/services/notifications.h"
#include "tests/game/liveops/liveops_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

using eng::Prefs;

// Values copied out of the component, since the world that owns it is destroyed when StartAt
// returns.
struct Counts {
  int days;
  int sessions;
  int today;
};

// One start of the game at a local time, in a world of its own reading the store that carries
// over (each world would otherwise begin with a store of its own).
Counts StartAt(eng::PrefStore& store, const std::string& localTime, bool clearOnStart = false) {
  eng::World start;
  // The shared store goes in before the counter exists, so the counter finds the days and sessions
  // left by the previous start.
  Prefs::Install(start, &store);
  // The clock is set before the first step, because that step is when the counter reads the day.
  platform::ServiceHub::Of(start).SetScenario(
      platform::ParseServiceScenario({{"local_time", localTime}}, "test"));
  DaysAndSessionsCounter& counter =
      start.CreateGameObject("Counter").AddComponent<DaysAndSessionsCounter>();
  // Setting this after AddComponent is still in time: the counting waits for the first frame,
  // which the single Step below runs.
  counter.clearOnStart = clearOnStart;
  start.Step(1.0f / 60);
  return {counter.days, counter.sessions, counter.todaySession};
}

class CounterTest : public LiveOpsFixture {
 protected:
  // Bound while the fixture is constructed, before SetUp empties the preferences. Each StartAt
  // world holds only a pointer to it, so the fixture's world has to outlive them, as it does here.
  eng::PrefStore& store_ = Prefs::Store(world());  // the fixture world's, shared by every start
};

TEST_F(CounterTest, CountsDaysWithAStartAllStartsAndTodaysStarts) {
  struct Case {
    const char* at;
    Counts expected;
  };
  // The rows are successive starts over one store, so their order matters and each builds on the
  // one before. After the third row the store holds 1 day, 3 sessions and 3 today; the start at
  // 00:01 makes that 2 and 4, and today's count begins again at 1.
  const Case cases[] = {
      {"2026-12-27T10:00:00", {1, 1, 1}},
      {"2026-12-27T18:30:00", {1, 2, 2}},
      {"2026-12-27T23:59:00", {1, 3, 3}},
      {"2026-12-28T00:01:00", {2, 4, 1}},  // a minute past midnight is another day
      {"2027-01-05T12:00:00", {3, 5, 1}},  // days with a start, not days gone by
      {"2027-01-05T12:00:30", {3, 6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const Counts got = StartAt(store_, c.at);
    EXPECT_EQ(got.days, c.expected.days);
    EXPECT_EQ(got.sessions, c.expected.sessions);
    EXPECT_EQ(got.today, c.expected.today);
  }
  // The day is stored as month/day/year text with the time cut to midnight, so the last start at
  // 12:00:30 leaves 1/5/2027. It can be read through the fixture's world because every start wrote
  // to that world's store.
  EXPECT_EQ(Prefs::GetString(world(), "last_Session_Day", ""), "1/5/2027 12:00:00 AM");
  EXPECT_EQ(Prefs::GetInt(world(), "days", 0), 3);
  EXPECT_EQ(Prefs::GetInt(world(), "todaySession", 0), 2);
}

TEST_F(CounterTest, ARunThatCrossesMidnightCountsItsStartOnTheDayItBegan) {
  // Two seconds before midnight, so the five seconds stepped below end on 28 December while the
  // same run goes on.
  UseScenario({{"local_time", "2026-12-27T23:59:58"}});
  DaysAndSessionsCounter& counter = CreateObject("Counter").AddComponent<DaysAndSessionsCounter>();
  Step();
  StepSeconds(5);
  EXPECT_EQ(Prefs::GetString(world(), "last_Session_Day", ""), "12/27/2026 12:00:00 AM");
  // Still 1: a change of date during a run adds no day, and the stored day above stays the 27th.
  EXPECT_EQ(counter.days, 1);
}

TEST_F(CounterTest, ClearOnStartMakesEveryStartTheFirst) {
  for (const char* at : {"2026-12-27T10:00:00", "2026-12-27T11:00:00", "2026-12-29T11:00:00"}) {
    SCOPED_TRACE(at);
    // Without clearing, the second start would give 1, 2, 2 and the third 2, 3, 1; with it, the
    // counts left by the previous start are dropped before this one is counted.
    const Counts got = StartAt(store_, at, true);
    EXPECT_EQ(got.days, 1);
    EXPECT_EQ(got.sessions, 1);
    EXPECT_EQ(got.today, 1);
  }
}

// A stored day in another format (the device's language changed) is a new day; bad counts are
// no counts.
TEST_F(CounterTest, AStoredDayInAnotherFormatIsANewDay) {
  // This is the same date as the start below, written day first. The text does not match the
  // counter's own format, so days goes from 4 to 5 and today's count from 6 to 1, while the stored
  // -3 sessions count as 0 and become 1.
  Prefs::SetString(world(), "last_Session_Day", "27.12.2026 00:00:00");
  Prefs::SetInt(world(), "days", 4);
  Prefs::SetInt(world(), "sessions", -3);
  Prefs::SetInt(world(), "todaySession", 6);
  const Counts got = StartAt(store_, "2026-12-27T09:00:00");
  EXPECT_EQ(got.days, 5);
  EXPECT_EQ(got.sessions, 1);
  EXPECT_EQ(got.today, 1);
}

class NotificationTest : public LiveOpsFixture {};

TEST_F(NotificationTest, TheReminderHasItsFieldsAndTheChannelIsRegistered) {
  // One of the two permissions is granted beforehand, which leaves a single request to expect.
  UseScenario({{"local_time", "2026-12-27T21:15:00"},
               {"notifications", {{"granted", {"android.permission.USE_EXACT_ALARM"}}}}});
  CreateObject("Notification").AddComponent<Notification>();
  // Permission answers come back in later frames, so the calls are only complete once the services
  // are idle.
  Settle();
  const std::vector<nlohmann::json> asked = Calls("notifications", "request_permission");
  ASSERT_EQ(asked.size(), 1u);  // only what is not granted yet
  EXPECT_EQ(asked[0]["permission"], "android.permission.POST_NOTIFICATIONS");
  EXPECT_TRUE(hub().notifications().HasPermission("android.permission.POST_NOTIFICATIONS"));

  const std::vector<nlohmann::json> channels = Calls("notifications", "register_channel");
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0]["id"], "channel_id");
  EXPECT_EQ(channels[0]["name"], "Default Channel");
  EXPECT_EQ(channels[0]["importance"], 3);
  EXPECT_EQ(channels[0]["description"], "Generic Notification");

  // An assertion that stops the test, because begin() is dereferenced next and must not be the end
  // of an empty map.
  ASSERT_EQ(hub().notifications().scheduled().size(), 1u);
  const platform::ScheduledNotification& reminder =
      hub().notifications().scheduled().begin()->second;
  EXPECT_EQ(reminder.channel, "channel_id");
  EXPECT_EQ(reminder.notification.title, "Skitterfall");
  EXPECT_FALSE(reminder.notification.text.empty());
  EXPECT_EQ(reminder.notification.smallIcon, "icon");
  EXPECT_EQ(reminder.notification.largeIcon, "logo");
  EXPECT_EQ(reminder.notification.intentData, "Ehe");
  // One day after the start at 21:15 on the 27th; from then on it repeats every 3600 s, that is
  // hourly.
  EXPECT_EQ(platform::IsoText(reminder.notification.fireTime), "2026-12-28T21:15:00");
  EXPECT_EQ(reminder.notification.repeatIntervalSeconds, 3600);
  EXPECT_EQ(Calls("notifications", "get_last_intent").size(), 1u);
}

TEST_F(NotificationTest, ARefusedPermissionStillSchedulesTheReminder) {
  UseScenario({{"notifications", {{"requests", "refuse"}}}});
  CreateObject("Notification").AddComponent<Notification>();
  Settle();
  // Nothing is granted beforehand here, so both permissions are asked for and both are refused.
  EXPECT_EQ(Calls("notifications", "request_permission").size(), 2u);
  EXPECT_FALSE(hub().notifications().HasPermission("android.permission.POST_NOTIFICATIONS"));
  EXPECT_EQ(hub().notifications().scheduled().size(), 1u);
}

// Every start replaces the one reminder: the phone keeps it across starts, with the first time
// a day after the latest start and the same interval.
TEST_F(NotificationTest, ThreeStartsLeaveOneReminder) {
  // Stands in for the phone's storage: each start below is a new world, and the state file in this
  // directory is all that carries over.
  eng::test::TempDataDir phone;
  const std::filesystem::path state = phone.path() / "notifications.json";
  const char* starts[] = {"2026-12-27T08:00:00", "2026-12-27T09:00:00", "2026-12-28T07:30:00"};
  for (const char* at : starts) {
    SCOPED_TRACE(at);
    eng::World start;
    platform::ServiceHub& services = platform::ServiceHub::Of(start);
    services.SetScenario(platform::ParseServiceScenario({{"local_time", at}}, "test"));
    // Attached before the component starts, so that the reminder from the earlier start is already
    // there to be replaced.
    services.notifications().SetStateFile(state);
    start.CreateGameObject("Notification").AddComponent<Notification>();
    // Half a second of frames for the permission answers and the scheduling; Settle would step the
    // fixture's world, not this one.
    for (int i = 0; i < 30; ++i) start.Step(1.0f / 60);
    ASSERT_EQ(services.notifications().scheduled().size(), 1u);
  }
  // No Notification component is created in this world, so what it lists comes from the state file
  // alone.
  eng::World phoneAfter;
  platform::ServiceHub& services = platform::ServiceHub::Of(phoneAfter);
  services.notifications().SetStateFile(state);
  ASSERT_EQ(services.notifications().scheduled().size(), 1u);
  const platform::LocalNotification& kept =
      services.notifications().scheduled().begin()->second.notification;
  // A day after the third start, 07:30 on the 28th. A reminder left from the first or second start
  // would read 08:00 or 09:00 on the 28th.
  EXPECT_EQ(platform::IsoText(kept.fireTime), "2026-12-29T07:30:00");
  EXPECT_EQ(kept.repeatIntervalSeconds, 3600);
}

TEST_F(NotificationTest, ALoadingSceneLoadedAgainSchedulesNothingMore) {
  CreateObject("Notification").AddComponent<Notification>();
  Settle();
  // The first copy has finished its calls by now, so a second registration or reminder would have
  // to come from this one.
  CreateObject("Notification2").AddComponent<Notification>();
  Settle();
  EXPECT_EQ(Calls("notifications", "send_notification_with_id").size(), 1u);
  EXPECT_EQ(Calls("notifications", "register_channel").size(), 1u);
}

}  // namespace
}  // namespace game::test
