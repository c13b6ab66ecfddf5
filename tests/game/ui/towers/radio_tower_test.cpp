// Signal towers, built from the shipped tower and HUD templates: the activate button offered
// within 5 m (one listener at a time), the marker within 20 m, the waves at the player's level
// + 10 with the bar's progress, the unlock cinematic (tower camera on, then off again), the
// capture kept across a relaunch, abandoning by distance, and the reward panel's two claims.
#include "game/city/towers/radio_tower.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bt/behaviour_graph.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/text.h"
#include "game/city/towers/radio_complete.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_base.h"
#include "game/liveops/iaa_controller.h"
#include "game/player/damage/health.h"
#include "game/ui/item.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

// Sets up one shipped tower at the origin, a level 3 hero, a main camera with a blending brain,
// and the button and reward panel the shell refers to. Tests move the hero along x, step the world
// and read the results off the tower and its HUD.
class RadioTowerTest : public UiFixture {
 protected:
  void SetUp() override {
    // The shipped enemies name their layers and behaviour graphs.
    eng::LoadLayers(world().data(), SF_TEST_DATA_DIR);
    UiFixture::SetUp();
    eng::bt::Graphs::SetDataDir(world(), SF_TEST_DATA_DIR);
    MakeHero(true);
    hero->level = 3;
    // Farther out than the 5 m, 20 m and 500 m limits the tests probe, so each test starts with
    // the tower out of reach and moves the hero in itself.
    HeroAt(1000);
    eng::GameObject& main = CreateObject("Main Camera");
    main.SetTag(std::string(eng::Camera::kMainCameraTag));
    main.AddComponent<eng::Camera>();
    brain = &main.AddComponent<eng::CameraBrain>();
    // The baseline for the cinematic test, which expects 3 while the tower camera is on and this 1
    // again afterwards.
    brain->SetDefaultBlendTime(1);
    activate = Panel("ActivateButton").GetComponent<eng::Button>();
    shell->activateBtn = activate;
    eng::GameObject& panel = Panel("RadioComplete");
    shell->radioComplete = &panel;
    reward = panel.GetComponent<RadioComplete>();
    // Comes last, so the hero, the camera and the shell's button and panel are in place before the
    // tower exists.
    tower = &MakeTower(0);
  }

  void TearDown() override { UiFixture::TearDown(); }

  // Throws when the template or its component is missing, so a broken template shows up here and
  // not as a null pointer in a test. The id is set before any frame runs, and it picks the key the
  // capture is stored under.
  RadioTower& MakeTower(int id) {
    eng::GameObject* made =
        eng::Templates::Instantiate(world(), "SignalTower", Vec3{}, eng::Quat::identity);
    RadioTower* t = made ? made->GetComponent<RadioTower>() : nullptr;
    if (!t) throw std::runtime_error("the shipped SignalTower makes no Game.RadioTower");
    t->id = id;
    return *t;
  }
  // The towers stand at the origin, so x is the hero's distance from them.
  void HeroAt(float metres) { hero->transform().SetPosition({metres, 0, 0}); }
  bool Offered() { return activate->gameObject().activeSelf(); }
  std::string Label() { return tower->lockedText->text(); }
  // Waits for the live wave to be out, then kills it and sits through the slow-motion finish.
  void DefeatWave() {
    // A copy of the reference, so it keeps following this wave even when the tower moves on to the
    // next one.
    const eng::Ref<EnemiesGroup> group = tower->enemiesGroup;
    ASSERT_NE(group.Get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !group.Get() || group->allSpawned(); }, 600));
    for (const eng::Ref<EnemyBase>& e : group->enemies) {
      // Far more damage than the low-level enemies here are meant to survive. An entry may already
      // be empty, hence the check.
      if (EnemyBase* enemy = e.Get()) enemy->health->ReduceHealth(100000);
    }
    StepSeconds(3.2f);
  }

  // Counts the reward cells under a box; a null box counts as zero.
  static std::size_t Cells(const eng::Transform* box) {
    std::vector<Item*> cells;
    if (box) box->gameObject().GetComponentsInChildren<Item>(cells, true);
    return cells.size();
  }

  eng::CameraBrain* brain = nullptr;
  eng::Button* activate = nullptr;
  RadioComplete* reward = nullptr;
  RadioTower* tower = nullptr;
};

// The rows form one walk, so each depends on the one before. The button must show at 4.9 m but not
// at exactly 5 m, and staying in range must not add a second listener.
TEST_F(RadioTowerTest, ActivateButtonIsOfferedWithinFiveMetresOnce) {
  struct Case {
    const char* name;
    float at;
    bool offered;
  } cases[] = {
      {"far", 30, false},   {"at 4.9 m", 4.9f, true},      {"still there", 4.9f, true},
      {"at 5 m", 5, false}, {"back at 4.9 m", 4.9f, true}, {"at the foot", 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroAt(c.at);
    Step();
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(activate->onClick.listenerCount(), c.offered ? 1 : 0);
  }
  int really = 0;
  // The log line marks the start of an offer. Offers start at rows two and five; "still there" and
  // "at the foot" carry on an existing one, which makes 2.
  for (const eng::LogLine& line : log().Lines()) really += line.text == "Really?";
  EXPECT_EQ(really, 2) << "once per offer";
  // The last row left the hero 0.5 m away, so the offer is still live for this press.
  ASSERT_TRUE(activate->Press());
  EXPECT_TRUE(tower->started);
  EXPECT_NE(tower->enemiesGroup.Get(), nullptr);
  Step();
  EXPECT_FALSE(Offered()) << "hidden during the fight, even at the tower";
}

// The limit itself is outside: on at 19.9 m, off at 20 m. The marker's object stays active while
// its component is disabled.
TEST_F(RadioTowerTest, MarkerIsOnWithinTwentyMetres) {
  eng::OffScreenTarget* marker = tower->missionIndicator.Get();
  HeroAt(19.9f);
  Step();
  EXPECT_TRUE(marker->enabled());
  HeroAt(20);
  Step();
  EXPECT_FALSE(marker->enabled());
  EXPECT_TRUE(marker->gameObject().activeSelf()) << "switched as a component";
}

// Plays the fight from the first press to the capture, checking the stages in time order. The
// waits add up, so changing one moves the moment that the later checks look at.
TEST_F(RadioTowerTest, WavesRunToTheUnlockCinematicAndACaptureForGood) {
  HeroAt(3);
  Step();
  ASSERT_TRUE(activate->Press());
  EXPECT_EQ(Label(), "");
  EXPECT_TRUE(tower->progressBar->activeSelf());
  const EnemiesGroup* wave = tower->enemiesGroup.Get();
  ASSERT_NE(wave, nullptr);
  // 3 from the fixture plus 10 gives 13.
  EXPECT_EQ(wave->difficultyScale, 13) << "the player's level + 10";
  EXPECT_EQ(wave->delayTime, 1);
  // The bar shows waves already beaten out of three, so it is empty during the first and at two
  // thirds during the last.
  const float fills[] = {0, 1.0f / 3, 2.0f / 3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Gives the tower a frame to react to the beaten wave before its phase and bar are read.
    Step();
    EXPECT_EQ(tower->currentPhase, i);
    EXPECT_NEAR(tower->progress->fillAmount(), fills[i], 1e-5f);
    EXPECT_FALSE(Offered());
    DefeatWave();
  }
  {
    SCOPED_TRACE("the cinematic");
    EXPECT_TRUE(tower->unlocked);
    EXPECT_EQ(Label(), "UNLOCKED");
    EXPECT_FALSE(tower->progressBar->activeSelf());
    EXPECT_TRUE(tower->towerCamera->activeSelf());
    EXPECT_EQ(brain->defaultBlendTime(), 3);
    // The capture is not stored when the cinematic starts; the key is expected later, together
    // with the reward panel.
    EXPECT_FALSE(eng::Prefs::HasKey(world(), RadioTower::CaptureKey(0)));
    EXPECT_FALSE(shell->radioComplete->activeSelf());
  }
  StepSeconds(8.6f);  // the cinematic began during the last wave's slow-motion finish
  {
    SCOPED_TRACE("8.6 s on: stored and the reward panel open");
    EXPECT_EQ(eng::Prefs::GetInt(world(), "SignalAntenna_0"), 1);
    EXPECT_TRUE(shell->radioComplete->activeSelf());
    EXPECT_TRUE(tower->towerCamera->activeSelf());
  }
  // Brings the wait since the last wave to 9.7 s, the same length the relaunch test sits through
  // in one go.
  StepSeconds(1.1f);
  {
    SCOPED_TRACE("a second later the view goes back to the hero");
    EXPECT_FALSE(tower->towerCamera->activeSelf());
    EXPECT_EQ(brain->defaultBlendTime(), 1);
    EXPECT_FALSE(tower->started);
  }
  {
    SCOPED_TRACE("captured: far away it keeps its label; back at it, no button");
    // Beyond the 500 m at which a running fight is abandoned and its label returns to LOCKED, so a
    // captured tower must not be reset by distance.
    HeroAt(600);
    Step();
    EXPECT_EQ(Label(), "UNLOCKED");
    HeroAt(2);
    Step();
    EXPECT_FALSE(Offered());
  }
}

// Two towers with different ids show that a capture belongs to one id: tower 0 is captured, and
// tower 7 must stay locked before and after the relaunch.
TEST_F(RadioTowerTest, CaptureSurvivesARelaunch) {
  RadioTower& other = MakeTower(7);
  // Starts the unlock directly, without the fight, and the wait below covers the whole cinematic.
  tower->UnlockAntenna();
  StepSeconds(9.7f);
  ASSERT_EQ(eng::Prefs::GetInt(world(), RadioTower::CaptureKey(0)), 1);
  EXPECT_EQ(RadioTower::CaptureKey(0), "SignalAntenna_0");
  EXPECT_FALSE(eng::Prefs::HasKey(world(), RadioTower::CaptureKey(7)));
  ASSERT_TRUE(eng::Prefs::Save(world()));

  SCOPED_TRACE("the next launch");
  world().Destroy(tower->gameObject());
  world().Destroy(other.gameObject());
  // A frame passes after the old towers are destroyed and before their replacements are made, so
  // the new ones cannot be mistaken for the old.
  Step();
  SetLocalTime("2027-03-02T18:30:00");  // another day entirely
  tower = &MakeTower(0);
  RadioTower& again = MakeTower(7);
  // Both towers stand at the same spot, so the hero is 3 m from each. They share one button, and
  // the checks on offering() tell which tower put it up.
  HeroAt(3);
  Step();
  EXPECT_TRUE(tower->unlocked);
  EXPECT_EQ(Label(), "UNLOCKED");
  EXPECT_FALSE(tower->progressBar->activeSelf());
  EXPECT_FALSE(tower->missionIndicator->gameObject().activeSelf());
  EXPECT_FALSE(again.unlocked);
  EXPECT_EQ(again.lockedText->text(), "LOCKED");
  EXPECT_TRUE(Offered()) << "offered by the tower not yet captured";
  EXPECT_FALSE(tower->offering());
  EXPECT_TRUE(again.offering());
}

// Probes both sides of the 500 m limit with 499 and 501. Going past it must undo the whole fight:
// the wave, the started flag, the phase, the label and the bar.
TEST_F(RadioTowerTest, WalkingAwayAbandonsTheFight) {
  HeroAt(3);
  Step();
  ASSERT_TRUE(activate->Press());
  // This reference turns null once the wave is destroyed, which the check below relies on.
  const eng::Ref<EnemiesGroup> wave = tower->enemiesGroup;
  HeroAt(499);
  Step();
  EXPECT_TRUE(tower->started) << "not yet more than 500 m";
  HeroAt(501);
  Step(2);
  EXPECT_EQ(wave.Get(), nullptr) << "the wave removed";
  EXPECT_FALSE(tower->started);
  EXPECT_EQ(tower->currentPhase, 0);
  EXPECT_EQ(Label(), "LOCKED");
  EXPECT_FALSE(tower->progressBar->activeSelf());
  EXPECT_FALSE(tower->missionIndicator->gameObject().activeSelf());
  HeroAt(3);
  Step();
  EXPECT_TRUE(Offered()) << "ready again from the first wave";
}

// Follows one panel through a repeated free claim, a video that earns nothing, one that does, and
// a reopening. Amounts are compared with the balances read before the first claim.
TEST_F(RadioTowerTest, RewardPanelGrantsFreeOnceAndTheVideoRewardOnlyWhenEarned) {
  FakeAds ads;
  quarlo::IAdService::Register(world(), &ads);
  CreateObject("Ads").AddComponent<IAAController>();
  eng::GameObject& panel = *shell->radioComplete.Get();
  panel.SetActive(true);
  Step();
  EXPECT_EQ(Cells(reward->freeBox.Get()), 2u);
  EXPECT_EQ(Cells(reward->rewardedBox.Get()), 2u);
  // Starting balances; the later expectations are totals on top of these, not single grants.
  const int cash = user->cash();
  const int parts = user->techPart();

  reward->ClaimFree();
  // The second claim must add nothing, even though it is called directly and not through the
  // disabled button.
  reward->ClaimFree();
  EXPECT_EQ(user->cash(), cash + 500) << "granted once";
  EXPECT_EQ(user->techPart(), parts + 20);
  EXPECT_FALSE(reward->claimFreeBtn->interactable());

  ads.earns = false;
  reward->ClaimRewarded();
  EXPECT_EQ(ads.rewardedAt, (std::vector<std::string>{"RW_SIGNAL_TOWER"}));
  EXPECT_EQ(user->cash(), cash + 500) << "a video not watched grants nothing";
  EXPECT_TRUE(reward->claimRWBtn->interactable());
  ads.earns = true;
  reward->ClaimRewarded();
  // The total of both claims: 500 free plus 2000 for the video makes 2500, and 20 plus 50 parts
  // makes 70.
  EXPECT_EQ(user->cash(), cash + 2500);
  EXPECT_EQ(user->techPart(), parts + 70);
  EXPECT_FALSE(reward->claimRWBtn->interactable());

  // Hiding and showing the panel makes both claims available again, but must not add cells: the
  // free box still holds 2, not 4.
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_TRUE(reward->claimFreeBtn->interactable()) << "shown again: both claims again";
  EXPECT_TRUE(reward->claimRWBtn->interactable());
  Step();
  EXPECT_EQ(Cells(reward->freeBox.Get()), 2u) << "cells made once";
}

}  // namespace
}  // namespace game::test
