// The city's fights and errands in the game scene, played to their end: the Zavoz fight with its
// cutscene, the ZedavOdi chase and delivery, the lost cat and a signal tower's capture. The hero
// is carried where the mission wants him (as if he had swung there), beats each group as it
// comes and presses the mission's own controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/key_bindings.h"
#include "app/window_runner.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/timeline/timeline_player.h"
#include "engine/ui/text.h"
#include "game/city/towers/radio_tower.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/bosses/zedav_odi.h"
#include "game/foundation/scene/time_manager.h"
#include "game/missions/find_cat_mission.h"
#include "game/missions/zavoz_mission.h"
#include "game/missions/zedav_odi_mission.h"
#include "tests/app/story_session.h"

namespace app::test {
namespace {

constexpr int kZavozStory = 12;
constexpr int kZedavOdiStory = 13;
constexpr int kQuietStory = 2;  // a story mission far from the towers and the cat
// These paths name HUD controls for HudShown and Click. They must match the scene's hierarchy
// exactly, or the checks that a control is shown fail.
constexpr const char* kDodge = "UIShell/CutsceneDodge/Dodge";
constexpr const char* kDialogue = "HUD/DialogueBox";
constexpr const char* kActivate = "HUD/Activate";

// With SF_MISSION_SHOTS naming a folder, a test leaves the picture of its end there as name.png,
// drawn offscreen at 1280x720 as the window would show it.
void PictureOfTheEnd(CitySession& city, const char* name) {
  // With the variable unset or empty the helper returns at once, so an ordinary run opens no
  // window and takes no extra step.
  const char* folder = std::getenv("SF_MISSION_SHOTS");
  if (!folder || !*folder) return;
  WindowOptions options;
  options.offscreen = true;
  options.realTime = false;
  options.screenshot = std::filesystem::path(folder) / (std::string(name) + ".png");
  // Only one frame is drawn here, so the picture has to be asked for on frame 0.
  options.screenshotFrame = 0;
  std::string error;
  std::unique_ptr<WindowRunner> window =
      WindowRunner::Open(city.world(), options, KeyBindings::Parse("{}", "test"), error);
  // A failed ASSERT returns from this helper only. The calling test carries on with its own
  // checks, though it is marked as failed.
  ASSERT_TRUE(window) << error;
  window->PollEvents(city.world());  // the screen's size and the UI's frame, as the program's loop
  // The step comes between polling and drawing so that the world and its UI are laid out for the
  // window's size before EndFrame draws them.
  city.Step();
  window->EndFrame(city.world());
  EXPECT_TRUE(window->ok());
}

// The missions' common end: won once, lost never, pictured when asked, gone a moment later.
class CityMissionTest : public StoryMissionTest {
 protected:
  // The results are checked first and the picture is taken before the 0.2 s wait, while the end of
  // the mission can still be on screen. Only then is the mission expected to be gone, so callers
  // must pass a Ref made while it was alive and must not use their raw pointer afterwards.
  template <class M>
  void ExpectWonAndGone(const eng::Ref<M>& live, const char* picture) {
    EXPECT_EQ(outcome_.won, 1);
    EXPECT_EQ(outcome_.lost, 0);
    PictureOfTheEnd(*city_, picture);
    StepSeconds(*city_, 0.2f);
    EXPECT_FALSE(live.Get()) << "the mission is still there after its win";
  }
};

using ZavozFightTest = CityMissionTest;

// The scale the scene's time manager is asked for (it applies it on its next frame).
float ExpectedTimeScale(const eng::World& world) {
  // Without a time manager the result is -1, which cannot pass for the normal scale of 1, so a
  // missing manager fails those checks instead of crashing the test.
  const game::TimeManager* time = game::TimeManager::instance(world);
  return time ? time->expectedTimeScale : -1;
}

TEST_F(ZavozFightTest, TheCutsceneComesAtFifteenMetresTheDodgeIsAnsweredAndTheGroupBeatenWins) {
  game::ZavozMission* mission = Begin<game::ZavozMission>(kZavozStory);
  ASSERT_NE(mission, nullptr) << "the story's Zavoz fight did not start";
  const eng::Ref<game::ZavozMission> live = mission;
  ASSERT_TRUE(mission->showCutscene);
  const eng::Vec3 site = mission->transform().position();

  // The two places bracket the 15 m trigger: at 25 m nothing may happen yet, and at 12 m the group
  // must come. Both are measured from the site saved above.
  CarryTo(*hero_, site + eng::Vec3{0, 0, -25});
  StepSeconds(*city_, 0.5f);
  EXPECT_EQ(mission->enemiesGroup.Get(), nullptr) << "the group came before the hero was near";
  EXPECT_FALSE(mission->cutscenePlaying());

  CarryTo(*hero_, site + eng::Vec3{0, 0, -12});
  StepSeconds(*city_, 0.2f);
  game::EnemiesGroup* group = mission->enemiesGroup.Get();
  ASSERT_NE(group, nullptr) << "no group within 15 m";
  // The group may appear some frames before the cutscene starts, so the start gets up to 120
  // steps.
  for (int i = 0; i < 120 && !mission->cutscenePlaying(); ++i) city_->Step();
  ASSERT_TRUE(mission->cutscenePlaying()) << "the first sight of the boss plays no cutscene";
  eng::GameObject* cutscene = mission->cutscene.Get();
  ASSERT_NE(cutscene, nullptr);
  EXPECT_TRUE(cutscene->activeInHierarchy());

  // Stops at the prompt, at the cutscene's end or after 1800 steps. If the cutscene ends without a
  // prompt, the assertion below fails at once instead of waiting out the whole bound.
  for (int i = 0; i < 60 * 30 && !mission->qteRunning() && mission->cutscenePlaying(); ++i) {
    city_->Step();
  }
  ASSERT_TRUE(mission->qteRunning()) << "the cutscene gave no dodge prompt";
  EXPECT_NEAR(ExpectedTimeScale(city_->world()), game::ZavozMission::kQteTimeScale, 1e-4);
  ASSERT_TRUE(HudShown(kDodge)) << "the dodge button is not on screen during the prompt";
  ASSERT_TRUE(Click(kDodge));
  // No time is stepped between the press and these two checks: the prompt must close and the
  // normal scale must be asked for as part of answering it.
  EXPECT_FALSE(mission->qteRunning()) << "the dodge press did not answer the prompt";
  EXPECT_NEAR(ExpectedTimeScale(city_->world()), 1, 1e-4) << "time stays frozen after the dodge";

  for (int i = 0; i < 60 * 30 && mission->cutscenePlaying(); ++i) city_->Step();
  ASSERT_FALSE(mission->cutscenePlaying()) << "the cutscene never ended";
  EXPECT_FALSE(cutscene->activeSelf());
  EXPECT_FALSE(HudShown(kDodge));

  // Read again after the cutscene instead of trusting the pointer taken before it.
  group = mission->enemiesGroup.Get();
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(BeatGroup(*city_, *hero_, *group));
  StepSeconds(*city_, 0.3f);
  ExpectWonAndGone(live, "zavoz_won");
  // The mission is gone by now, so this shows that it left no altered time scale behind.
  EXPECT_NEAR(ExpectedTimeScale(city_->world()), 1, 1e-4);
}

// The prompt left unanswered gives time back after its 4 s of real time, and the fight goes on.
TEST_F(ZavozFightTest, TheDodgePromptLeftAloneEndsAfterFourSecondsOfRealTime) {
  game::ZavozMission* mission = Begin<game::ZavozMission>(kZavozStory);
  ASSERT_NE(mission, nullptr);
  CarryTo(*hero_, mission->transform().position() + eng::Vec3{0, 0, -12});
  // The hero goes straight inside the trigger distance, so this one loop covers the group's
  // coming, the cutscene's start and the wait for the prompt.
  for (int i = 0; i < 60 * 30 && !mission->qteRunning(); ++i) city_->Step();
  ASSERT_TRUE(mission->qteRunning());
  int frames = 0;
  // Counts the steps for which the prompt stays up. The bound of 600 is well above the expected
  // length, so a prompt that never closes ends the loop and fails the next check.
  for (; frames < 60 * 10 && mission->qteRunning(); ++frames) city_->Step();
  EXPECT_FALSE(mission->qteRunning());
  // Steps times the frame length gives real seconds, whatever scale the game's own time runs at.
  // With a 4 s prompt the product must lie between 3.9 and 4.1; a prompt timed by the slowed clock
  // would last longer and fail.
  EXPECT_NEAR(frames * CitySession::kFrame, game::ZavozMission::kQteSeconds, 0.1f);
  EXPECT_NEAR(ExpectedTimeScale(city_->world()), 1, 1e-4);
  for (int i = 0; i < 60 * 30 && mission->cutscenePlaying(); ++i) city_->Step();
  ASSERT_NE(mission->enemiesGroup.Get(), nullptr);
  ASSERT_TRUE(BeatGroup(*city_, *hero_, *mission->enemiesGroup.Get()));
  StepSeconds(*city_, 0.5f);
  EXPECT_EQ(outcome_.won, 1);
}

using ZedavOdiChaseTest = CityMissionTest;

// Returns the first ZedavOdi in the group or null. Callers wait for allSpawned first, since a
// thief not yet in the list cannot be found.
game::ZedavOdi* CatOf(game::EnemiesGroup& group) {
  for (const eng::Ref<game::EnemyBase>& e : group.enemies) {
    if (auto* cat = dynamic_cast<game::ZedavOdi*>(e.Get())) return cat;
  }
  return nullptr;
}

// The chase's site is on a sidewalk with its block's wall just behind it: the hero waits between
// the two, where the thief's men come at him.
const eng::Vec3 kBesideTheSite{0, 0, -2};

// Beats the group and waits for the stolen item to drop; the item or null.
eng::GameObject* BeatToTheDrop(CitySession& city, game::PlayerManager& hero,
                               game::ZedavOdiMission& mission) {
  game::EnemiesGroup* group = mission.enemiesGroup.Get();
  if (!group) return nullptr;
  // The result of BeatGroup is left unread on purpose of this helper's contract: what decides is
  // the zedavOdiEscaped flag, which gets up to 600 more steps to be set.
  BeatGroup(city, hero, *group, 30);
  for (int i = 0; i < 60 * 10 && !mission.zedavOdiEscaped; ++i) city.Step();
  eng::GameObject* item = mission.item.Get();
  // The item exists from the mission's start but is inactive, so a non-null pointer alone does not
  // prove a drop. The flag must be set and the item active as well; otherwise the caller gets
  // null.
  return mission.zedavOdiEscaped && item && item->activeSelf() ? item : nullptr;
}

TEST_F(ZedavOdiChaseTest, TheItemTakenFromTheFallenThiefAndDeliveredWins) {
  game::ZedavOdiMission* mission = Begin<game::ZedavOdiMission>(kZedavOdiStory);
  ASSERT_NE(mission, nullptr) << "the story's chase did not start";
  const eng::Ref<game::ZedavOdiMission> live = mission;
  ASSERT_NE(mission->item.Get(), nullptr);
  EXPECT_FALSE(mission->item->activeSelf()) << "the item shows before the thief has fallen";
  CarryTo(*hero_, mission->transform().position() + kBesideTheSite);
  StepSeconds(*city_, 1.5f);
  EXPECT_TRUE(mission->isMissionActive);
  game::EnemiesGroup* group = mission->enemiesGroup.Get();
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 120 && !group->allSpawned(); ++i) city_->Step();
  ASSERT_NE(CatOf(*group), nullptr) << "the group holds no ZedavOdi";

  eng::GameObject* item = BeatToTheDrop(*city_, *hero_, *mission);
  ASSERT_NE(item, nullptr) << "no item dropped";
  eng::Vec3 catPlace;
  // CatPlace writes the place into its argument and reports by its result whether there is one, so
  // the value may be used only after this assertion.
  ASSERT_TRUE(mission->CatPlace(catPlace));
  EXPECT_LT(eng::Vec3::Distance(item->transform().position(), catPlace), 0.01f)
      << "the item drops where the thief fell";
  EXPECT_FALSE(mission->itemDeliveryPoint->activeSelf());

  // Standing at the item is enough to pick it up; no control is pressed. The same holds for the
  // delivery point further down.
  CarryTo(*hero_, item->transform().position());
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(mission->itemCollected) << "the hero does not pick the item up";
  EXPECT_FALSE(item->activeSelf());
  eng::GameObject* point = mission->itemDeliveryPoint.Get();
  ASSERT_NE(point, nullptr);
  ASSERT_TRUE(point->activeSelf()) << "no delivery point after the pick-up";

  CarryTo(*hero_, point->transform().position());
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(mission->delivered());
  // Taken right after the delivery. The mission lives on for a further second before it reports
  // the win, and its clock must not move in that time.
  const float clock = mission->elapsedTime;
  StepSeconds(*city_, 0.5f);
  EXPECT_EQ(outcome_.won, 0) << "the success waits 1 s";
  EXPECT_FLOAT_EQ(mission->elapsedTime, clock) << "the clock runs on after the delivery";
  // Together with the 0.5 s above this makes 1.2 s since the clock was read, past the 1 s wait,
  // while the earlier check at 0.5 s falls inside it.
  StepSeconds(*city_, 0.7f);
  ExpectWonAndGone(live, "zedavodi_delivered");
}

// Worn down but not beaten, the thief gets away by its own graph and leaves the item where it
// stood; the hero need not beat the rest of the group to go after it.
TEST_F(ZedavOdiChaseTest, TheThiefGettingAwayDropsTheItemWhereItStood) {
  game::ZedavOdiMission* mission = Begin<game::ZedavOdiMission>(kZedavOdiStory);
  ASSERT_NE(mission, nullptr);
  CarryTo(*hero_, mission->transform().position() + kBesideTheSite);
  StepSeconds(*city_, 1.5f);
  game::EnemiesGroup* group = mission->enemiesGroup.Get();
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 120 && !group->allSpawned(); ++i) city_->Step();
  // The wound below is worked out from the thief's health, so that has to be set before it is
  // read.
  city_->Step();  // the cat's first frame gives it its stats
  game::ZedavOdi* cat = CatOf(*group);
  ASSERT_NE(cat, nullptr);
  // Lets the test tell an escape from a death afterwards: the thief must still exist and must not
  // be dead when the flag is set.
  const eng::Ref<game::EnemyBase> thief = cat;
  // Aims to leave the thief 100 health: one with 250 would get a wound of 150. The assertion below
  // demands more than 100 to begin with, since otherwise the wound would be zero or negative.
  const int wound = cat->health->health - 100;
  ASSERT_GT(wound, 0);
  cat->Hit(
      game::MakeHit(&hero_->transform(), &cat->transform(), wound, game::KnockBackType::Medium));
  for (int i = 0; i < 60 * 10 && !mission->zedavOdiEscaped; ++i) city_->Step();
  ASSERT_TRUE(mission->zedavOdiEscaped) << "the worn-down thief never got away";
  ASSERT_TRUE(thief.Get() && !thief->IsDead()) << "the thief died in place of getting away";
  eng::GameObject* item = mission->item.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->activeSelf());
  eng::Vec3 catPlace;
  ASSERT_TRUE(mission->CatPlace(catPlace));
  // The tolerance is 1 unit here, against 0.01 for the fallen thief, because this thief is still
  // alive when the places are compared.
  EXPECT_LT(eng::Vec3::Distance(item->transform().position(), catPlace), 1.0f)
      << "the item drops away from where the thief got away";
  CarryTo(*hero_, item->transform().position());
  StepSeconds(*city_, 0.3f);
  EXPECT_TRUE(mission->itemCollected);
}

TEST_F(ZedavOdiChaseTest, TheItemLeftLyingUntilTheTimeRunsOutIsAFailure) {
  game::ZedavOdiMission* mission = Begin<game::ZedavOdiMission>(kZedavOdiStory);
  ASSERT_NE(mission, nullptr);
  const eng::Ref<game::ZedavOdiMission> live = mission;
  mission->deliverTimeLimit = 10;
  CarryTo(*hero_, mission->transform().position() + kBesideTheSite);
  StepSeconds(*city_, 1.5f);
  eng::GameObject* item = BeatToTheDrop(*city_, *hero_, *mission);
  ASSERT_NE(item, nullptr);
  float clockAtEnd = 0;  // the mission goes the frame it fails
  // elapsedTime has to be read inside the finish event, as the mission is no longer there to ask
  // once the loop ends. The listener gets the base Mission and reaches the chase's own clock
  // through GetComponent.
  mission->missionFinish.Add([&](bool, bool, game::Mission& m, bool) {
    clockAtEnd = m.GetComponent<game::ZedavOdiMission>()->elapsedTime;
  });
  // Allows 1200 steps, about twice the shortened limit, and stops as soon as a loss is counted.
  // The clock must then lie between 10 and 10.1 s, so failing early is caught as well as failing
  // late.
  for (int i = 0; i < 60 * 20 && outcome_.lost == 0; ++i) city_->Step();
  EXPECT_EQ(outcome_.lost, 1);
  EXPECT_EQ(outcome_.won, 0);
  EXPECT_GT(clockAtEnd, 10);
  EXPECT_LT(clockAtEnd, 10.1f);
  EXPECT_GT(hero_->transform().position().y, -0.5f) << "the hero waited in the bay";
  PictureOfTheEnd(*city_, "zedavodi_timed_out");
  StepSeconds(*city_, 0.2f);
  EXPECT_FALSE(live.Get());
}

// Find the cat is a side errand: the test offers it as the scheduler's only challenge, which
// comes while the story's mission is not being played.
class FindCatTest : public CityMissionTest {
 protected:
  // Sets up its own session, because the errand comes through the scheduler's challenge list and
  // not as a story step. Returns null if the story does not start, if the errand is absent or not
  // a Challenge, or if it has not started within 300 steps.
  game::FindCatMission* BeginErrand() {
    city_ = std::make_unique<CitySession>(SF_TEST_DATA_DIR, dir_.path(), false);
    scheduler_ = StartStoryAt(*city_, kQuietStory, hero_);
    if (!scheduler_) return nullptr;
    auto* errand = city_->world().FindFirstOfType<game::FindCatMission>(true);
    if (!errand || errand->category != game::MissionCategory::Challenge) return nullptr;
    // The hero walks off from the story's mission, and the challenge comes.
    CarryTo(*hero_, errand->transform().position() + eng::Vec3{0, 0, -30});
    // Replaces the whole list, so no other challenge can be chosen. It is set after the hero has
    // been moved 30 units from the errand's giver.
    scheduler_->challengeMissions = {eng::Ref<game::Mission>(errand)};
    for (int i = 0; i < 60 * 5; ++i) {
      city_->Step();
      // A challenge counts only once it has started. Its results are watched from that moment,
      // before the pointer is handed to the test.
      if (game::Mission* side = scheduler_->challengeMission.Get(); side && side->started()) {
        auto* mission = dynamic_cast<game::FindCatMission*>(side);
        if (mission) outcome_.Watch(*mission);
        return mission;
      }
    }
    return nullptr;
  }
};

TEST_F(FindCatTest, TheCatFoundAndBroughtBackWithTheClosingTalkIsAWin) {
  game::FindCatMission* mission = BeginErrand();
  ASSERT_NE(mission, nullptr) << "the errand did not start";
  const eng::Ref<game::FindCatMission> live = mission;
  eng::Transform* cat = mission->cat.Get();
  ASSERT_NE(cat, nullptr);
  EXPECT_FALSE(cat->gameObject().activeSelf()) << "the cat shows before the talk";
  const eng::Vec3 giver = mission->transform().position();

  // The hero visits the cat's place before the talk to show that nearness alone does not collect
  // it; the same visit after the talk must.
  CarryTo(*hero_, cat->position());
  StepSeconds(*city_, 0.3f);
  EXPECT_FALSE(mission->catCollected) << "the cat is taken before it was asked for";

  CarryTo(*hero_, giver + eng::Vec3{0, 0, -1});
  StepSeconds(*city_, 0.3f);
  // Each click moves the talk on by one line, so the list's length gives the number of clicks. The
  // box must be shown before every one, and the last must accept the mission.
  for (std::size_t line = 0; line < mission->conversationListBegin.size(); ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    ASSERT_TRUE(HudShown(kDialogue)) << "the quest-giver does not talk";
    ASSERT_TRUE(Click(kDialogue));
  }
  ASSERT_TRUE(mission->missionAccepted);
  EXPECT_TRUE(mission->isMissionActive);
  ASSERT_TRUE(cat->gameObject().activeInHierarchy()) << "the cat is not out after the talk";

  CarryTo(*hero_, cat->position());
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(mission->catCollected) << "the hero does not pick the cat up";

  CarryTo(*hero_, giver + eng::Vec3{0, 0, -1});
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(mission->delivering()) << "the quest-giver does not take the cat";
  // Read once the closing talk has begun, to be compared after its last line: however long the
  // player reads, the clock must stand still.
  const float clock = mission->elapsedTime;
  for (std::size_t line = 0; line < mission->conversationListEnd.size(); ++line) {
    SCOPED_TRACE("closing line " + std::to_string(line));
    ASSERT_TRUE(HudShown(kDialogue));
    ASSERT_TRUE(Click(kDialogue));
  }
  EXPECT_FLOAT_EQ(mission->elapsedTime, clock) << "the clock runs during the closing talk";
  StepSeconds(*city_, 1.3f);
  ExpectWonAndGone(live, "cat_found");
  EXPECT_FALSE(HudShown(kDialogue));
}

using SignalTowerTest = StoryMissionTest;

// Gives the tower only if the one found has id 0, because the test reads the stored capture under
// CaptureKey(0). Any other tower yields null and fails the caller's assertion.
game::RadioTower* FirstTower(CitySession& city) {
  game::RadioTower* tower = city.world().FindFirstOfType<game::RadioTower>();
  return tower && tower->id == 0 ? tower : nullptr;
}

// A tower without a label gives a placeholder text, so the comparison fails with a readable
// message instead of following a null pointer.
std::string TowerLabel(const game::RadioTower& tower) {
  const eng::Text* text = tower.lockedText.Get();
  return text ? text->text() : "<no label>";
}

TEST_F(SignalTowerTest, ATowerCapturedStaysCapturedAfterARelaunch) {
  city_ = std::make_unique<CitySession>(SF_TEST_DATA_DIR, dir_.path(), false);
  scheduler_ = StartStoryAt(*city_, kQuietStory, hero_);
  ASSERT_NE(scheduler_, nullptr);
  game::RadioTower* tower = FirstTower(*city_);
  ASSERT_NE(tower, nullptr);
  const eng::Ref<game::RadioTower> liveTower = tower;
  EXPECT_EQ(TowerLabel(*tower), game::RadioTower::kLockedText);
  EXPECT_FALSE(HudShown(kActivate)) << "the activate button shows far from every tower";

  CarryTo(*hero_, tower->transform().position() + eng::Vec3{0, 0, -3});
  StepSeconds(*city_, 0.3f);
  ASSERT_TRUE(tower->offering());
  ASSERT_TRUE(HudShown(kActivate));
  ASSERT_TRUE(Click(kActivate));
  EXPECT_TRUE(tower->started);
  EXPECT_FALSE(HudShown(kActivate)) << "the button stays up during the fight";

  for (std::size_t wave = 0; wave < tower->phases.size(); ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    // The tower pointer is used throughout the fight, so each wave first confirms that the tower
    // still exists.
    ASSERT_TRUE(liveTower.Get());
    // The next group need not be there the moment the last one is beaten, so each wave gets up to
    // 180 steps to appear.
    for (int i = 0; i < 60 * 3 && !tower->enemiesGroup.Get(); ++i) city_->Step();
    game::EnemiesGroup* group = tower->enemiesGroup.Get();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(BeatGroup(*city_, *hero_, *group));
  }
  EXPECT_TRUE(tower->unlocked);
  eng::GameObject* view = tower->towerCamera.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->activeSelf()) << "no cinematic through the tower's camera";
  // The tower counts as unlocked at once, but the stored value must still be 0 here and become 1
  // only after the cinematic and panel.
  EXPECT_EQ(eng::Prefs::GetInt(city_->world(), game::RadioTower::CaptureKey(0), 0), 0)
      << "stored before the cinematic has played";
  StepSeconds(*city_, 4);
  PictureOfTheEnd(*city_, "tower_cinematic");
  // The 4 s already stepped plus this wait come to the cinematic and panel times plus 0.5 s, so
  // the checks below fall just after both have ended.
  StepSeconds(*city_, game::RadioTower::kCinematicSeconds + game::RadioTower::kPanelSeconds - 3.5f);
  EXPECT_FALSE(view->activeSelf()) << "the tower's camera stays on after its cinematic";
  EXPECT_FALSE(tower->started);
  EXPECT_EQ(TowerLabel(*tower), game::RadioTower::kUnlockedText);
  EXPECT_EQ(eng::Prefs::GetInt(city_->world(), game::RadioTower::CaptureKey(0), 0), 1);

  // The player quits and comes back on the same save.
  city_.reset();
  // The new session opens the same save folder after the old one is destroyed, so only what was
  // stored can carry over. Pointers into the old world are dead: the scheduler, hero and tower
  // must all be fetched again.
  city_ = std::make_unique<CitySession>(SF_TEST_DATA_DIR, dir_.path(), false);
  scheduler_ = StartStoryAt(*city_, kQuietStory, hero_);
  ASSERT_NE(scheduler_, nullptr);
  game::RadioTower* again = FirstTower(*city_);
  ASSERT_NE(again, nullptr);
  StepSeconds(*city_, 0.2f);
  EXPECT_TRUE(again->unlocked) << "the capture was lost on the relaunch";
  EXPECT_EQ(TowerLabel(*again), game::RadioTower::kUnlockedText);
  CarryTo(*hero_, again->transform().position() + eng::Vec3{0, 0, -3});
  StepSeconds(*city_, 0.3f);
  EXPECT_FALSE(again->offering()) << "a captured tower offers its fight again";
  EXPECT_FALSE(HudShown(kActivate));
  PictureOfTheEnd(*city_, "tower_after_relaunch");
}

}  // namespace
}  // namespace app::test
