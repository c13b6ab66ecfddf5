// The game's analytics records as the analytics service receives them.
#include "game/liveops/tracker_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/device.h"
#include "game/liveops/tracker.h"
#include "game/liveops/tracker_controller.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;
using Analytics::TrackerController;

// A mission as the senders read it: its running time and the scheduler slot holding it.
struct FakeMission final : ITrackedMission {
  FakeMission(float duration, TrackedSlot slot) : duration(duration), slot(slot) {}
  float TrackedDuration() const override { return duration; }
  TrackedSlot TrackedSlotOf() const override { return slot; }
  float duration;
  TrackedSlot slot;
};

// Each test puts a controller in the fixture's world, calls the static senders with that world and
// reads back what the service journal recorded. The controller has to pass its dependency check
// first, because events sent before that are dropped; tests that are not about the check itself
// therefore begin with ReadyController().
class TrackerTest : public LiveOpsFixture {
 protected:
  // Settling gives the dependency check time to be answered. The readiness check is an EXPECT
  // because GoogleTest's ASSERT macros return without a value and cannot be used in a function
  // that returns one, so a failure here is reported but the test goes on.
  TrackerController& ReadyController() {
    TrackerController& controller = CreateObject("Analytics").AddComponent<TrackerController>();
    Settle();
    EXPECT_TRUE(controller.firebaseIsReady());
    return controller;
  }

  // The result covers the whole test so far, not just the latest send, so callers compare sizes or
  // look at the last entry.
  std::vector<nlohmann::json> Events() { return Calls("analytics", "log_event"); }

  // Parameters are journaled as a list of name and value pairs, and a vector keeps their order, so
  // comparing the result fails on a swapped, missing or extra parameter alike. Reading each value
  // as a string throws if it was recorded as a number: level 4 has to arrive as "4".
  static Params ParamsOf(const nlohmann::json& event) {
    Params out;
    for (const nlohmann::json& pair : event["params"]) {
      out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return out;
  }
};

TEST_F(TrackerTest, EachSenderGivesItsEventWithParametersInOrder) {
  ReadyController();
  // One mission for each mode the events can name: Main gives "_main_mission", Other
  // "_force_mission" and Challenge "_side_mission". The durations are exact in binary, so their
  // five-decimal texts, such as 12.5 as "12.50000", do not depend on rounding.
  FakeMission main(12.5f, TrackedSlot::Main);
  FakeMission emergency(3, TrackedSlot::Other);
  FakeMission challenge(0.25f, TrackedSlot::Challenge);
  eng::Prefs::SetInt(world(), "MissionIndex", 0);

  // The sender is held as a callable so that one loop can run senders with different arguments;
  // params is the complete list expected, in order.
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* name;
    Params params;
  };
  // Several rows pin when a parameter is left out rather than sent empty. Level -1 is omitted
  // while level 0 is sent as "0", and the skill name "NONE" is omitted. Combat action 1 gives
  // "_swing", but 0 and 7 still send the event, with no parameters. A null mission is reported as
  // "_force_mission".
  const Case cases[] = {
      {"main start",
       [&] { TrackerManager::SendLevelStatusStart(world(), 4, "Fight", &main); },
       "level_status",
       {{"action_name", "_start"},
        {"level", "4"},
        {"mode", "_main_mission"},
        {"mission_type", "Fight"}}},
      {"start without a level",
       [&] { TrackerManager::SendLevelStatusStart(world(), -1, "Boss", &emergency); },
       "level_status",
       {{"action_name", "_start"}, {"mode", "_force_mission"}, {"mission_type", "Boss"}}},
      {"won finish",
       [&] { TrackerManager::SendLevelStatusFinish(world(), true, 4, "Fight", &main); },
       "level_status",
       {{"action_name", "_finish"},
        {"level", "4"},
        {"mode", "_main_mission"},
        {"mission_type", "Fight"},
        {"duration", "12.50000"},
        {"result", "_win"}}},
      {"challenge start",
       [&] { TrackerManager::SendLevelStatusStart(world(), -1, "Challenge", &challenge); },
       "level_status",
       {{"action_name", "_start"}, {"mode", "_side_mission"}, {"mission_type", "Challenge"}}},
      {"challenge finish",
       [&] { TrackerManager::SendLevelStatusFinish(world(), true, -1, "Challenge", &challenge); },
       "level_status",
       {{"action_name", "_finish"},
        {"mode", "_side_mission"},
        {"mission_type", "Challenge"},
        {"duration", "0.25000"},
        {"result", "_win"}}},
      {"no mission",
       [&] { TrackerManager::SendLevelStatusStart(world(), -1, "Emergency", nullptr); },
       "level_status",
       {{"action_name", "_start"}, {"mode", "_force_mission"}, {"mission_type", "Emergency"}}},
      {"lost finish",
       [&] { TrackerManager::SendLevelStatusFinish(world(), false, 0, "Bomb", &emergency); },
       "level_status",
       {{"action_name", "_finish"},
        {"level", "0"},
        {"mode", "_force_mission"},
        {"mission_type", "Bomb"},
        {"duration", "3.00000"},
        {"result", "_lose"}}},
      {"menu opens",
       [&] { TrackerManager::SendHeroMenuStart(world()); },
       "hero_menu",
       {{"action_type", "_start"}}},
      {"menu closes",
       [&] { TrackerManager::SendHeroMenuEnd(world()); },
       "hero_menu",
       {{"action_type", "_end"}}},
      {"tab",
       [&] { TrackerManager::SendHeroMenuTab(world(), "Skills"); },
       "hero_menu",
       {{"action_type", "_action"}, {"action_name", "_select_tab"}, {"tab_name", "Skills"}}},
      {"menu unlock",
       [&] { TrackerManager::SendHeroMenuUnlock(world(), "Web Bomb"); },
       "hero_menu",
       {{"action_type", "_action"}, {"action_name", "_unlock_skill"}, {"skill_name", "Web Bomb"}}},
      {"a skill named NONE",
       [&] { TrackerManager::SendHeroMenuUnlock(world(), "NONE"); },
       "hero_menu",
       {{"action_type", "_action"}, {"action_name", "_unlock_skill"}}},
      {"end-of-mission unlock",
       [&] { TrackerManager::SendUnlockEndMission(world(), "Dash"); },
       "unlock_skill",
       {{"action_name", "_unlock_skill"}, {"skill_name", "Dash"}, {"from", "_end_mission_popup"}}},
      {"swing",
       [&] { TrackerManager::SendCombatSystem(world(), 1); },
       "combat_system",
       {{"action_name", "_swing"}}},
      {"no action", [&] { TrackerManager::SendCombatSystem(world(), 0); }, "combat_system", {}},
      {"an action outside the list",
       [&] { TrackerManager::SendCombatSystem(world(), 7); },
       "combat_system",
       {}},
      {"skin",
       [&] { TrackerManager::SendUnlockSkin(world()); },
       "unlock_skin",
       {{"action_name", "_unlock"}}},
      // An empty text is not absent: five stars come without a review.
      {"rating",
       [&] { TrackerManager::SendRate(world(), "menu", "", 5); },
       "rating",
       {{"review_text", ""}, {"action_name", "0"}, {"star", "5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one controller and one journal, so a row is judged by what it adds to the
    // count.
    const std::size_t before = Events().size();
    c.send();
    const std::vector<nlohmann::json> events = Events();
    // This has to stop the test: if nothing was sent, back() would give the previous row's event,
    // or read an empty vector on the first row.
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back()["name"], c.name);
    EXPECT_EQ(ParamsOf(events.back()), c.params);
  }
}

TEST_F(TrackerTest, HooksWithoutAnEventSendNothing) {
  // The controller is ready, so an empty journal shows that the hooks themselves send nothing, not
  // that their events were dropped while waiting for the check.
  ReadyController();
  FakeMission mission(1, TrackedSlot::Main);
  TrackerManager::SendLevelStatusEnd(true, 1, "Fight", &mission, 2);
  TrackerManager::SendLevelStatusSkill("special");
  EXPECT_TRUE(Events().empty());
}

TEST_F(TrackerTest, EventsAreDroppedUntilTheCheckSucceeds) {
  TrackerController& controller = CreateObject("Analytics").AddComponent<TrackerController>();
  // One step starts the controller but leaves its check unanswered, which is the state the first
  // send needs.
  Step();
  TrackerManager::SendUnlockSkin(world());  // before the answer: dropped, not queued
  Settle();
  ASSERT_TRUE(controller.firebaseIsReady());
  TrackerManager::SendUnlockSkin(world());
  // Two sends, one event: the early one does not turn up later, once the check has succeeded.
  EXPECT_EQ(Events().size(), 1u);
}

TEST_F(TrackerTest, AFailedCheckDropsEveryEventOfTheRun) {
  UseScenario({{"dependency_status", "UnavailableMissing"}});
  TrackerController& controller = CreateObject("Analytics").AddComponent<TrackerController>();
  // The failed answer must be in before the sends, or they would be dropped merely because the
  // check was still pending.
  Settle();
  TrackerManager::SendUnlockSkin(world());
  TrackerManager::SendCombatSystem(world(), 1);
  EXPECT_FALSE(controller.firebaseIsReady());
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(log().Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_TRUE(log().Contains("google rc failed"));
}

TEST_F(TrackerTest, UserIdIsTheInstallIdAndUserPropertiesTakeNameAndValue) {
  ReadyController();
  // The test sets no id itself; the single call comes from the controller's start-up.
  const std::vector<nlohmann::json> ids = Calls("analytics", "set_user_id");
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0]["id"], eng::Device::DeviceId(world()));

  // The enumerator's own name is what the service receives, so renaming monet_ads would change the
  // property reported. The value is passed on as the text given.
  Analytics::USER_PROPERTIES property;
  property.user_properties = Analytics::USER_PROPERTIES_TYPE::monet_ads;
  property.value = "0.0123";
  Analytics::Tracker::SetUserProperties(world(), property);
  const std::vector<nlohmann::json> set = Calls("analytics", "set_user_property");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0]["name"], "monet_ads");
  EXPECT_EQ(set[0]["value"], "0.0123");
}

TEST_F(TrackerTest, ASenderReachesOnlyTheControllerOfTheWorldItIsGiven) {
  // The controller here must be ready: if a sender ignored its world argument and found this one,
  // the event would go through and be seen below.
  TrackerController& controller = ReadyController();
  eng::World other;  // no controller of its own
  EXPECT_EQ(TrackerController::Instance(other), nullptr);
  TrackerManager::SendUnlockSkin(other);
  Analytics::USER_PROPERTIES property;
  property.user_properties = Analytics::USER_PROPERTIES_TYPE::monet_ads;
  property.value = "1";
  Analytics::Tracker::SetUserProperties(other, property);
  EXPECT_TRUE(Events().empty()) << "another world's event reached this world's controller";
  EXPECT_TRUE(Calls("analytics", "set_user_property").empty());

  // The same sender still works in its own world, so the empty journal above was not caused by a
  // controller that had stopped sending.
  EXPECT_EQ(TrackerController::Instance(world()), &controller);
  TrackerManager::SendUnlockSkin(world());
  EXPECT_EQ(Events().size(), 1u);
}

TEST_F(TrackerTest, ALaterControllerRemovesItsOwnObject) {
  TrackerController& first = ReadyController();
  eng::GameObject& second = CreateObject("Analytics2");
  second.AddComponent<TrackerController>();
  Step();
  EXPECT_EQ(TrackerController::Instance(world()), &first);
  // Still one check and one user id, both from the first controller: the later one added neither
  // in its frame.
  EXPECT_EQ(Calls("analytics", "check_dependencies").size(), 1u);
  EXPECT_EQ(Calls("analytics", "set_user_id").size(), 1u);
}

}  // namespace
}  // namespace game::test
