// The Zavoz encounter: the group at once without the cutscene; with it, nothing until the hero is
// within 15 m, then the cutscene once the boss is out (input held, HUD faded, the hero put on his
// mark 2 s later), the dodge prompt in near-frozen time for at most 4 s of real time that a press
// ends at once, and the HUD back when the timeline stops; the group's end as the success; an
// abandon in mid-prompt that gives time, input and the HUD back.
#include "game/missions/zavoz_mission.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/time.h"
#include "engine/data/templates.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_player.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/ui/mission_hud/cutscene_ui.h"
#include "tests/game/missions/mission_fixture.h"

namespace game::test {
namespace {

// The boss's health field points to the component on the object with the id "root", which is the
// boss itself, so he uses his own Health.
constexpr const char* kZavoz = R"({
  "id": "root",
  "components": [
    { "type": "Game.Health" },
    { "type": "Game.Zavoz", "fields": { "health": { "component": "root" } } }
  ]
})";

// The times are spaced so that the effects can be told apart: the hero is put on his mark at 2 s,
// his clip follows at 2.5 s, and the prompt slows time at 3 s.
constexpr float kTimelineSeconds = 6;
constexpr float kHeroClipAt = 2.5f;
constexpr float kPromptAt = 3;

class ZavozMissionTest : public MissionFixture {
 protected:
  // The fixture's own set-up goes first, since it provides the world, the directory and the HUD
  // used here. The boss's template is written before the directory is handed over.
  void SetUp() override {
    MissionFixture::SetUp();
    dir.Write("templates/ZavozBoss.json", kZavoz);
    eng::Templates::SetDataDir(world(), dir.path());
    zavozData.objectPrefab = eng::TemplateRef("ZavozBoss");
    zavozData.objectName = "Zavoz";
    zavozData.layer = DamagebleLayers::Enemy;
    zavozData.baseHealth = 50;

    auto intro = std::make_unique<eng::Timeline>();
    // Encounter finds the timeline by this name. The activation tracks below name the children
    // "HeroClip" and "Prompt", so the objects created there must keep the same names.
    intro->name = "ZavozIntro";
    intro->duration = kTimelineSeconds;
    intro->activation.push_back({"HeroClip", {{kHeroClipAt, kTimelineSeconds}}});
    intro->activation.push_back({"Prompt", {{kPromptAt, kTimelineSeconds}}});
    // The world owns the timeline from here on and `intro` is null, so later users have to look it
    // up.
    eng::Timelines::Add(world(), std::move(intro));

    eng::GameObject& widget = CreateObject("CutsceneHud");
    cutsceneHud = &widget.AddComponent<CutsceneUI>();
    dodgeButton = &CreateObject("Dodge", &widget);
    // Starts hidden, so a test that sees it active knows that the prompt has shown it.
    dodgeButton->SetActive(false);
    cutsceneHud->dodge = dodgeButton;
    ui->cutsceneUI = cutsceneHud;
  }

  // Builds the mission with a grunt and the boss, the hero's mark and the cutscene object. The
  // parts of the cutscene are made even when `withCutscene` is false, so the flag alone decides
  // whether it plays.
  ZavozMission& Encounter(bool withCutscene) {
    ZavozMission& m = Template<ZavozMission>("Zavoz");
    m.enemiesGroupPrefab = eng::TemplateRef("Gang");
    EnemyPreset boss;
    boss.enemyData = &zavozData;
    boss.groupID = 2;
    m.enemiesData = {Preset(), boss};
    m.showCutscene = withCutscene;
    eng::GameObject& spot = CreateObject("Spot", &m.gameObject());
    // A local position under the mission. The test compares the hero's world position with the
    // same numbers, so it counts on the mission standing unturned at the origin.
    spot.transform().SetLocalPosition({4, 0, -6});
    m.playerPos = &spot.transform();
    eng::GameObject& facing = CreateObject("Facing", &m.gameObject());
    m.playerDir = &facing.transform();
    eng::GameObject& cutscene = CreateObject("Cutscene", &m.gameObject());
    cutscene.SetActive(false);
    CreateObject("HeroClip", &cutscene).AddComponent<ZavozCutscenePlayerTrigger>();
    CreateObject("Prompt", &cutscene).AddComponent<ZavozQTEReceiver>();
    // Both children start switched off, so that it is the timeline's tracks that switch them on at
    // 2.5 s and 3 s.
    for (eng::Transform* child : cutscene.transform().children()) {
      child->gameObject().SetActive(false);
    }
    cutscene.AddComponent<eng::TimelinePlayer>().SetTimeline(
        *eng::Timelines::Find(world(), "ZavozIntro"));
    m.cutscene = &cutscene;
    return m;
  }

  // Hides the fixture's template of the same name, hence the qualified call inside.
  ZavozMission* Live() { return MissionFixture::Live<ZavozMission>(); }
  float Expected() const { return time->expectedTimeScale; }

  // Plays the approach to the first frame of the dodge prompt.
  void ToThePrompt() {
    // Returns nothing because the ASSERT macros can only be used in void functions. The hero
    // stands at exactly 15 m, the farthest distance that still starts the encounter.
    ZavozMission& story = Encounter(true);
    Launch(story);
    HeroAt({0, 0, 15});
    ASSERT_TRUE(RunUntil([&] { return Live()->cutscenePlaying(); }));
    ASSERT_TRUE(RunUntil([&] { return Live()->qteRunning(); }, 1200));
  }

  EnemyBaseSO zavozData;
  CutsceneUI* cutsceneHud = nullptr;
  eng::GameObject* dodgeButton = nullptr;
};

TEST_F(ZavozMissionTest, WithoutTheCutsceneTheGroupComesAtOnceAndItsEndIsTheSuccess) {
  ZavozMission& story = Encounter(false);
  Launch(story);
  ZavozMission* m = Live();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->enemiesGroup.Get(), nullptr) << "spawned wherever the hero is (200 m away)";
  EXPECT_TRUE(m->trackingSended) << "the start report goes with the group";
  EXPECT_FALSE(m->isMissionActive) << "beyond 100 m the mission is not being played";
  // 60 m is inside the 100 m of active play but well outside the 15 m at which a cutscene would
  // start.
  HeroAt({0, 0, 60});
  StepSeconds(40);
  EXPECT_TRUE(m->isMissionActive);
  EXPECT_FALSE(m->cutSceneTriggered);
  Defeat(*m->enemiesGroup.Get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].stars, 3) << "about 44 s from the start against 60/90/120";
}

TEST_F(ZavozMissionTest, TheCutsceneWaitsForFifteenMetresAndTheBossThenPlaysOnce) {
  ZavozMission& story = Encounter(true);
  Launch(story);
  ZavozMission* m = Live();
  // 16 m and then 15 m bracket the limit, and 15 m itself counts as near enough.
  HeroAt({0, 0, 16});
  StepSeconds(2);
  EXPECT_EQ(m->enemiesGroup.Get(), nullptr) << "16 m is too far";
  EXPECT_FALSE(m->trackingSended);
  HeroAt({0, 0, 15});
  Step();
  ASSERT_NE(m->enemiesGroup.Get(), nullptr);
  EXPECT_TRUE(m->trackingSended);
  EXPECT_FALSE(m->cutSceneTriggered) << "the boss is not out yet";
  ASSERT_TRUE(RunUntil([&] { return m->cutSceneTriggered; }));
  EXPECT_NE(m->enemiesGroup->enemies.size(), 0u);
  EXPECT_TRUE(input->disableInput);
  EXPECT_EQ(hudGroup->alpha(), 0);
  const eng::Vec3 before = hero->transform().position();
  StepSeconds(1.9f);
  EXPECT_EQ(hero->transform().position(), before) << "the hero is moved 2 s in";
  StepSeconds(0.2f);
  EXPECT_EQ(hero->transform().position(), (eng::Vec3{4, 0, -6})) << "on his mark";
  // Nobody presses here, so the wait has to last through the 4 s prompt as well as the rest of the
  // timeline.
  ASSERT_TRUE(RunUntil([&] { return !m->cutscenePlaying(); }, 60 * 60));
  EXPECT_EQ(hudGroup->alpha(), 1) << "the HUD is back when the timeline stops";
  EXPECT_FALSE(m->cutscene->activeSelf());
  EXPECT_FALSE(input->disableInput) << "the prompt gave the hero his input back";
  StepSeconds(5);
  EXPECT_FALSE(m->cutscenePlaying()) << "once only";
}

// The prompt holds time at 0.01 for 4 s of real time unless a press ends it sooner; a press after
// it reaches nothing.
struct PromptCase {
  const char* name;
  std::optional<float> pressAt;  // real seconds into the prompt
  // Real seconds from the start of the prompt to its end: 4 when nobody presses, otherwise the
  // moment of the press.
  float endsAt;
};

class ZavozPromptTest : public ZavozMissionTest,
                        public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ZavozPromptTest, TheDodgePromptLastsAtMostFourRealSeconds) {
  const PromptCase& c = GetParam();
  ToThePrompt();
  ZavozMission* m = Live();
  EXPECT_FLOAT_EQ(Expected(), 0.01f);
  EXPECT_FALSE(input->disableInput) << "the hero may dodge";
  EXPECT_TRUE(dodgeButton->activeSelf());
  // The mission sets the expected scale at once, but the world's own time scale is checked after
  // one more frame has run.
  Step();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), 0.01f);
  // Starts at one frame, not at zero, to count the step just taken.
  float real = frameDelta();
  // Without a press the moment is put far beyond the 10 s bound of the loop, so it never comes.
  const float pressAt = c.pressAt.value_or(1e9f);
  // Counts whole frame times, which the slowed game time does not shrink. The bound of 10 s makes
  // a prompt that never ends fail the test instead of hanging it.
  while (m->qteRunning() && real < 10) {
    if (real >= pressAt) {
      cutsceneHud->OnDodgePressed();
      break;
    }
    Step();
    real += frameDelta();
  }
  EXPECT_FALSE(m->qteRunning());
  EXPECT_NEAR(real, c.endsAt, 2 * frameDelta());
  EXPECT_FLOAT_EQ(Expected(), 1);
  StepSeconds(0.3f);
  EXPECT_FALSE(dodgeButton->activeSelf());
  EXPECT_TRUE(cutsceneHud->dodgePressed.empty()) << "a later press reaches no mission";
  // 0.5 is neither the prompt's 0.01 nor the normal 1, so a late press that still reached the
  // mission would show as a change.
  time->expectedTimeScale = 0.5f;
  cutsceneHud->OnDodgePressed();
  EXPECT_FLOAT_EQ(Expected(), 0.5f);
}

// The names are spelled out in letters because googletest allows no dots or spaces in them.
INSTANTIATE_TEST_SUITE_P(Presses, ZavozPromptTest,
                         ::testing::Values(PromptCase{"NoPress", std::nullopt, 4},
                                           PromptCase{"PressAfterOneAndAHalf", 1.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Abandoned in the cutscene (input held, HUD faded) or in the prompt (time held): all given back.
class ZavozAbandonTest : public ZavozMissionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZavozAbandonTest, AbandonedItGivesTimeInputAndTheHudBack) {
  const bool inPrompt = GetParam();
  ZavozMission& story = Encounter(true);
  Launch(story);
  HeroAt({0, 0, 10});
  ASSERT_TRUE(RunUntil([&] { return Live()->cutscenePlaying(); }));
  if (inPrompt) {
    ASSERT_TRUE(RunUntil([&] { return Live()->qteRunning(); }, 1200));
    ASSERT_FLOAT_EQ(Expected(), 0.01f);
  } else {
    // 1 s in, the prompt is still 2 s away, so the hero's input is held and the HUD is faded when
    // the mission is dropped.
    StepSeconds(1);
    ASSERT_TRUE(input->disableInput);
    ASSERT_EQ(hudGroup->alpha(), 0);
  }
  scheduler->ClearMission();
  Step();
  EXPECT_FLOAT_EQ(Expected(), 1);
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(hudGroup->alpha(), 1);
  EXPECT_FALSE(dodgeButton->activeSelf());
  EXPECT_TRUE(cutsceneHud->dodgePressed.empty());
  EXPECT_FALSE(AnyEnemyLeft());
  EXPECT_TRUE(results.empty()) << "an abandon is no result";
}

INSTANTIATE_TEST_SUITE_P(Moments, ZavozAbandonTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "InThePrompt" : "InTheCutscene";
                         });

}  // namespace
}  // namespace game::test
