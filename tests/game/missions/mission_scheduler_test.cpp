// The mission scheduler played through as a player would meet it: the story in order across
// passes and launches, the emergency forced on an idle hero (paused time does not count), side
// missions kept out of the first two story missions and out of the way of the main mission,
// restarts by the kind of the last mission, the start interstitial's cadence, the analytics
// reports and the run's mission log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/foundation/scene/time_manager.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/remote_config_control.h"
#include "game/liveops/tracker_controller.h"
#include "game/missions/mission_log.h"
#include "game/missions/mission_manager.h"
#include "sdk/core/ads/i_ad_service.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

// A mission the test drives: the hero is at it while atMission is set, and it ends when told.
class ProbeMission : public Mission {
  SF_TYPE(ProbeMission)
 public:
  // Tells the scheduler on each update whether the hero is at the mission, which is what makes one
  // slot push out another. The base update runs first and may end the mission, so the finished
  // flag is read after it.
  void UpdateMission() override {
    Mission::UpdateMission();
    if (finished_) return;
    MissionManager* scheduler = manager.Get();
    if (!scheduler) return;
    if (atMission) {
      scheduler->OnMissionActive(*this);
      scheduler->SendMissionAcceptTracking(*this);
    } else {
      scheduler->OnMissionInactive(*this);
    }
  }
  // Counts the times a live mission is put away before its end. Missions that end through
  // FinishMission are checked through the results instead.
  void KillMission() override { ++kills; }
  // A fixed value replaces the base's random draw, so the expected stars are known and no scripted
  // random number is used up here.
  int CheckResult() override { return stars; }

  bool atMission = false;
  int stars = 2;
  // Static because the scheduler plays copies of the templates: a count kept in one copy would be
  // lost with it. SetUp sets it back to zero for each test.
  static inline int kills = 0;
};

// Counts the interstitial requests that reach the ad service. None is ready, so the controller
// answers each one at once and no pacing interval hides the next.
class CountingAds final : public eng::Object, public quarlo::IAdService {
  SF_TYPE(CountingAds)
 public:
  void Init() override {}
  bool IsInterstitialReady() override {
    // The count is taken at the readiness question, since the answer is no and a request need not
    // get as far as showing anything.
    ++asked;
    return false;
  }
  bool ShowInterstitial(const std::string&, std::function<void()> onClose) override {
    // Nothing is shown, yet the close callback still runs so that a caller waiting for it can go
    // on.
    if (onClose) onClose();
    return false;
  }
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo(const std::string&, std::function<void()>) override {}
  bool IsBannerShowing() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  int asked = 0;
};

class MissionSchedulerTest : public LiveOpsFixture {
 protected:
  // Sets up the services first, then three story missions, two emergencies and two challenges as
  // sleeping templates. With two entries in each side list, a scripted 0 or 1 decides which of
  // them comes.
  void SetUp() override {
    LiveOpsFixture::SetUp();
    ProbeMission::kills = 0;
    eng::GameObject& services = CreateObject("Services");
    time = &services.AddComponent<TimeManager>();
    services.AddComponent<IAAController>();
    remote = &services.AddComponent<RemoteConfigControl>();
    remote->SetEnabled(false);  // no fetch: the test sets the values
    // A start interstitial is due on every third mission start, and ten idle seconds bring an
    // emergency. The expected counts and waits below are worked out from these two values.
    remote->startMissionAdInterval = 3;
    remote->time_tele_to_mission = 10;
    quarlo::IAdService::Register(world(), &ads);
    services.AddComponent<Analytics::TrackerController>();
    Settle();
    templates = &CreateObject("Templates");
    templates->SetActive(false);
    for (const char* name : {"Story0", "Story1", "Story2"}) {
      story.push_back(Template(name, MissionCategory::Main));
    }
    emergencies = {Template("Emergency0", MissionCategory::Emergency),
                   Template("Emergency1", MissionCategory::Emergency)};
    challenges = {Template("Challenge0", MissionCategory::Challenge),
                  Template("Challenge1", MissionCategory::Challenge)};
  }

  eng::Ref<Mission> Template(const char* name, MissionCategory category) {
    ProbeMission& probe = CreateObject(name, templates).AddComponent<ProbeMission>();
    probe.category = category;
    return &probe;
  }

  // A scheduler as the scene holds it: switched off until the hero is placed.
  MissionManager& Launch() {
    // The object is inactive while the lists are filled, so the scheduler cannot look for a
    // mission before it has any. Tests may still change the service settings before calling this.
    eng::GameObject& object = CreateObject("MissionManager");
    object.SetActive(false);
    MissionManager& scheduler = object.AddComponent<MissionManager>();
    scheduler.mainMissions = story;
    scheduler.emergencyMissions = emergencies;
    scheduler.challengeMissions = challenges;
    scheduler.missionComplete.Add([this](const MissionResult& r) { results.push_back(r); });
    scheduler.SwitchOn();
    Step();
    return scheduler;
  }

  // Gives null when the slot holds no live mission, so a test checks the slot's name before it
  // uses the result.
  static ProbeMission* Probe(const eng::Ref<Mission>& slot) {
    return MissionManager::Live(slot) ? dynamic_cast<ProbeMission*>(slot.Get()) : nullptr;
  }
  // A finished mission counts as an empty slot even while its object still exists, so the tests
  // need not wait for it to be destroyed.
  static std::string NameOf(const eng::Ref<Mission>& slot) {
    const Mission* m = slot.Get();
    return m && !m->finished() ? m->gameObject().name() : "";
  }

  // The level_status reports so far, as "<action>:<level>:<mode>:<type>[:<result>]".
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const nlohmann::json& event : Calls("analytics", "log_event")) {
      if (event["name"] != "level_status") continue;
      std::string line;
      // A report without a level keeps the dash, and one without a result drops the last part. A
      // side mission's start reads "_start:-:_side_mission:Challenge", and a won first level reads
      // "_finish:1:_main_mission:Main:_win".
      std::string action, level = "-", mode, type, result;
      for (const nlohmann::json& p : event["params"]) {
        const std::string key = p[0], value = p[1];
        if (key == "action_name") action = value;
        if (key == "level") level = value;
        if (key == "mode") mode = value;
        if (key == "mission_type") type = value;
        if (key == "result") result = value;
      }
      line = action + ":" + level + ":" + mode + ":" + type + (result.empty() ? "" : ":" + result);
      out.push_back(line);
    }
    return out;
  }

  TimeManager* time = nullptr;
  RemoteConfigControl* remote = nullptr;
  CountingAds ads;
  eng::GameObject* templates = nullptr;
  std::vector<eng::Ref<Mission>> story, emergencies, challenges;
  std::vector<MissionResult> results;
};

// One scheduler lives through all the sections, and each section starts from the state the one
// before it left. The counts of starts, kills and ads add up over the whole run, so an extra start
// in one section changes what later ones must expect.
TEST_F(MissionSchedulerTest, AScriptedRunThroughEverySlot) {
  MissionManager& m = Launch();
  {
    SCOPED_TRACE("first launch: the story's opening, no side mission before the third");
    EXPECT_EQ(NameOf(m.mainMission), "Story0");
    // The default of -1 shows that the launch itself stored the index, and that the 0 is not just
    // a fallback.
    EXPECT_EQ(eng::Prefs::GetInt(world(), "MissionIndex", -1), 0);
    StepSeconds(2);
    EXPECT_EQ(NameOf(m.challengeMission), "");
    EXPECT_EQ(m.missionCount, 1);
  }
  {
    SCOPED_TRACE("idle while paused does not count");
    time->pause = true;
    // Thirty seconds is three times the idle limit, so the emergency would have come if paused
    // time counted.
    StepSeconds(30);
    EXPECT_EQ(NameOf(m.emergencyMission), "");
    EXPECT_EQ(NameOf(m.mainMission), "Story0");
    time->pause = false;
  }
  {
    SCOPED_TRACE("idle past the limit: the main mission makes way for an emergency");
    // Scripts the next random draw, so that the second of the two emergencies is chosen.
    random().ScriptInts({1});
    // Two idle seconds passed before the pause, so nine more make eleven and cross the limit of
    // ten.
    StepSeconds(9);
    ASSERT_EQ(NameOf(m.emergencyMission), "Emergency1");
    EXPECT_EQ(m.emergencyIndex, 1);
    EXPECT_EQ(NameOf(m.mainMission), "");
    EXPECT_EQ(ProbeMission::kills, 1);
    EXPECT_EQ(m.missionCount, 2);
  }
  {
    SCOPED_TRACE("the emergency won without the panel: the story comes back 3 s later");
    Probe(m.emergencyMission)->atMission = true;
    // The probe reports its start from its update, so it needs a step at the mission before it is
    // finished.
    Step();
    // The first argument is success, the second whether the result panel is used. Without the
    // panel the scheduler brings the story back by itself; with it, the test has to play the part
    // of the Next button.
    Probe(m.emergencyMission)->FinishMission(true, false);
    ASSERT_EQ(results.size(), 1u);  // a success is rated
    EXPECT_EQ(results[0].category, MissionCategory::Emergency);
    EXPECT_EQ(results[0].stars, 2);
    // The two waits, 2.9 s and then 0.2 s, bracket the three-second delay: still empty just before
    // it, filled just after.
    StepSeconds(2.9f);
    EXPECT_EQ(NameOf(m.mainMission), "");
    StepSeconds(0.2f);
    EXPECT_EQ(NameOf(m.mainMission), "Story0");
    EXPECT_EQ(m.missionCount, 3);
    // Story0, Emergency1 and Story0 again make three starts, and the third one asks for the ad.
    EXPECT_EQ(ads.asked, 1);
  }
  {
    SCOPED_TRACE("the story in order: each win, then Next");
    // The draw is scripted before the loop because the side mission is picked during the steps
    // that follow the third story mission's start, inside the loop's last wait.
    random().ScriptInts({0});  // the side mission that will come with the third
    for (int next = 1; next <= 2; ++next) {
      Probe(m.mainMission)->atMission = true;
      Step(2);  // reported, then timed
      Probe(m.mainMission)->FinishMission(true, true);
      // Next moves the index on before it asks for the spawn. Without this the same mission would
      // start again, which is what Restart relies on.
      ++m.missionIndex;
      m.SpawnMission(MissionManager::kNextMissionDelay);
      StepSeconds(3.05f);
      EXPECT_EQ(NameOf(m.mainMission), "Story" + std::to_string(next));
    }
    EXPECT_EQ(eng::Prefs::GetInt(world(), "MissionIndex", -1), 2);
    // Levels count from 1 while the index counts from 0, so index 2 on the first pass is level 3.
    EXPECT_EQ(m.GetMissionIndexNonLoop(), 3);
  }
  {
    SCOPED_TRACE("from the third story mission a side mission comes while it is not played");
    EXPECT_EQ(NameOf(m.challengeMission), "Challenge0");
    Probe(m.mainMission)->atMission = true;
    Step();
    EXPECT_EQ(NameOf(m.challengeMission), "");  // the main mission pushed it out
    // Once the hero is away from the main mission, the slot for side missions opens again. The
    // draw is scripted before the step that uses it.
    Probe(m.mainMission)->atMission = false;
    random().ScriptInts({1});
    Step(2);
    ASSERT_EQ(NameOf(m.challengeMission), "Challenge1");
    Probe(m.challengeMission)->atMission = true;
    Step();
    EXPECT_EQ(NameOf(m.mainMission), "");  // and the side mission pushes the main one out
  }
  {
    SCOPED_TRACE("a side mission lost without the panel: nothing rated, story back in 3 s");
    // A failure without the panel raises no result, so the size must stay as it was. A failure
    // that ends with the panel is reported, as the Restart section further down shows.
    const std::size_t rated = results.size();
    Probe(m.challengeMission)->FinishMission(false, false);
    EXPECT_EQ(results.size(), rated);
    EXPECT_EQ(m.previousMission, MissionCategory::Challenge);
    // The story mission it pushed out was not being played, so another side mission comes at
    // once while the story waits.
    random().ScriptInts({1});
    Step();
    EXPECT_EQ(NameOf(m.challengeMission), "Challenge1");
    StepSeconds(3.05f);
    EXPECT_EQ(NameOf(m.mainMission), "Story2");
  }
  {
    SCOPED_TRACE("Restart after a side mission: the same one at once, the story 3 s later");
    const int kills = ProbeMission::kills;
    m.RespawnMission();
    EXPECT_EQ(NameOf(m.challengeMission), "Challenge1");
    EXPECT_EQ(ProbeMission::kills, kills + 1);  // the slot's live one made way
    StepSeconds(2.9f);
    EXPECT_EQ(NameOf(m.mainMission), "Story2") << "the story mission from before, still there";
    StepSeconds(0.15f);
    // The old and the new copy share one name, so only the second kill shows that the mission was
    // really replaced.
    EXPECT_EQ(NameOf(m.mainMission), "Story2");
    EXPECT_EQ(ProbeMission::kills, kills + 2) << "replaced by a fresh copy";
    EXPECT_EQ(NameOf(m.challengeMission), "Challenge1");
    Probe(m.mainMission)->atMission = true;
    Step();
    EXPECT_EQ(NameOf(m.challengeMission), "");
  }
  {
    SCOPED_TRACE("the last story mission won and Next: the next pass starts at entry 1");
    // The index goes from 2 to 3, the length of the list, so it wraps to entry 1 and the pass
    // count goes up. Entry 0 is played on the first pass only.
    Probe(m.mainMission)->FinishMission(true, true);
    EXPECT_EQ(m.previousMission, MissionCategory::Main);
    ++m.missionIndex;
    m.SpawnMission(MissionManager::kNextMissionDelay);
    StepSeconds(3.05f);
    EXPECT_EQ(NameOf(m.mainMission), "Story1");
    EXPECT_EQ(m.missionIndex, 1);
    EXPECT_EQ(m.loop, 1);
    EXPECT_EQ(eng::Prefs::GetInt(world(), "MissionIndex", -1), 1);
    EXPECT_EQ(eng::Prefs::GetInt(world(), "MissionLoop", -1), 1);
    // Each later pass adds two levels, one fewer than the list holds: index 1 plus 1 pass times 2,
    // plus 1, gives 4.
    EXPECT_EQ(m.GetMissionIndexNonLoop(), 4);  // levels run on: 1, 2, 3, then 4
  }
  {
    SCOPED_TRACE("Restart after a main mission: the same index again");
    Probe(m.mainMission)->atMission = true;
    Step();
    Probe(m.mainMission)->FinishMission(false, true);
    ASSERT_FALSE(results.empty());
    // Every result before this one was a success, so a failure at the end of the list must come
    // from the mission just lost.
    EXPECT_FALSE(results.back().success);
    // The index was not moved on, so the same entry starts again, and with no step in between.
    m.RespawnMission();
    EXPECT_EQ(NameOf(m.mainMission), "Story1");
    EXPECT_EQ(m.missionIndex, 1);
  }
  {
    SCOPED_TRACE("one start interstitial every third start of the run, whatever the slot");
    // Integer division gives the number of full groups of three starts, counted over main,
    // emergency and side missions together.
    EXPECT_EQ(ads.asked, m.missionCount / 3);
    remote->startMissionAdInterval = 0;
    const int before = ads.asked;
    // Four starts in a row would include a third one whatever the count stood at, so no new
    // request means that an interval of 0 turns the ad off.
    for (int i = 0; i < 4; ++i) m.RespawnMission();
    EXPECT_EQ(ads.asked, before);
  }
  {
    SCOPED_TRACE("the reports: levels for the story, slots by where the mission was");
    const std::vector<std::string> reports = Reports();
    ASSERT_GE(reports.size(), 6u);
    // Story0 was started first but the hero never reached it, so it has neither a start nor a
    // finish among the reports. The emergency he did reach therefore comes first.
    EXPECT_EQ(reports[0], "_start:-:_force_mission:Emergency");
    EXPECT_EQ(reports[1], "_finish:-:_force_mission:Emergency:_win");
    EXPECT_EQ(reports[2], "_start:1:_main_mission:Main");
    EXPECT_EQ(reports[3], "_finish:1:_main_mission:Main:_win");
    // Side missions come and go between the story reports, so this one is looked for anywhere in
    // the list and not at a fixed place.
    EXPECT_NE(std::find(reports.begin(), reports.end(), "_start:-:_side_mission:Challenge"),
              reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "_finish:4:_main_mission:Main:_lose"),
              reports.end());
  }
  {
    SCOPED_TRACE("the run's log: every start, how it ended and its stars");
    const auto& log = world().Service<MissionLog>().entries();
    ASSERT_GE(log.size(), 5u);
    // Unlike the reports, the log has an entry for a mission the hero never reached. Story0
    // therefore appears twice: abandoned for the emergency, then won.
    EXPECT_EQ(log[0].name, "Story0");
    EXPECT_EQ(log[0].level, 1);
    EXPECT_EQ(log[0].outcome, MissionOutcome::Abandoned);
    EXPECT_EQ(log[1].name, "Emergency1");
    EXPECT_EQ(log[1].outcome, MissionOutcome::Won);
    EXPECT_EQ(log[1].stars, 2);
    EXPECT_EQ(log[2].name, "Story0");
    EXPECT_EQ(log[2].outcome, MissionOutcome::Won);
    EXPECT_GT(log[2].duration, 0);
  }
}

TEST_F(MissionSchedulerTest, ARelaunchGoesOnWhereTheStoryStood) {
  // The progress is stored before the launch, as an earlier run would have left it. Index 2 on
  // pass 3 gives level 9.
  eng::Prefs::SetInt(world(), "MissionIndex", 2);
  eng::Prefs::SetInt(world(), "MissionLoop", 3);
  MissionManager& m = Launch();
  EXPECT_EQ(NameOf(m.mainMission), "Story2");
  EXPECT_EQ(m.GetMissionIndexNonLoop(), 2 + 3 * 2 + 1);
  // Later passes offer side missions from their first entry on.
  Step();
  EXPECT_NE(NameOf(m.challengeMission), "");
}

TEST_F(MissionSchedulerTest, TheNextMissionFollowsTheStoredIndexAndTheWrap) {
  eng::GameObject& object = CreateObject("MissionManager");
  object.SetActive(false);
  // This manager is never switched on: only the choice is tested, and the list can be replaced
  // between the checks.
  MissionManager& m = object.AddComponent<MissionManager>();
  m.mainMissions = story;
  struct Case {
    int stored;  // -100: nothing stored
    const char* next;
    bool error;
  };
  // An index past the end goes to entry 1, not to the remainder: 3 would give entry 0 by plain
  // modulo. A negative index falls back to the first entry and logs one error.
  for (const Case& c :
       {Case{-100, "Story0", false}, Case{2, "Story2", false}, Case{3, "Story1", false},
        Case{40, "Story1", false}, Case{-1, "Story0", true}}) {
    SCOPED_TRACE(c.stored);
    eng::Prefs::DeleteAll(world());
    if (c.stored != -100) eng::Prefs::SetInt(world(), "MissionIndex", c.stored);
    log().Clear();
    const Mission* next = m.GetNextMission();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), c.next);
    EXPECT_EQ(log().Count(eng::LogLevel::Error), c.error ? 1u : 0u);
  }
  m.mainMissions = {story[0]};
  eng::Prefs::SetInt(world(), "MissionIndex", 1);  // a one-mission story wraps onto itself
  EXPECT_EQ(m.GetNextMission(), story[0].Get());
  m.mainMissions.clear();
  EXPECT_EQ(m.GetNextMission(), nullptr);
}

TEST_F(MissionSchedulerTest, ClearingAbandonsTheLiveStoryMissionOnly) {
  MissionManager& m = Launch();
  // The hero has to be at the mission, since one he never reached sends no finish report when it
  // is put away.
  Probe(m.mainMission)->atMission = true;
  Step();
  const std::size_t before = Reports().size();
  m.ClearMission();
  EXPECT_EQ(ProbeMission::kills, 1);
  // The kill is counted within the call itself, while the slot is read only after one more step.
  Step();
  EXPECT_EQ(m.mainMission.Get(), nullptr);
  EXPECT_EQ(Reports().size(), before + 1);
  EXPECT_EQ(Reports().back(), "_finish:1:_main_mission:Main:_lose");
  m.ClearMission();  // nothing live: no report, no second kill
  EXPECT_EQ(Reports().size(), before + 1);
  EXPECT_EQ(ProbeMission::kills, 1);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::ProbeMission, "Game.Test.ProbeMission", SF_BASES(game::Mission));
SF_REGISTER(game::test::CountingAds, "Game.Test.CountingAds", SF_BASES(),
            SF_INTERFACES(quarlo::IAdService));
