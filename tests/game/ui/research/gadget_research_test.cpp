#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/foundation/assets/gadget.h"
#include "game/ui/research/gadget_preview_camera.h"
#include "game/ui/research/gadget_research_manager.h"
#include "game/ui/research/gadget_research_panel.h"
#include "game/ui/research/research_clock.h"
#include "tests/game/ui/menu/menu_fixture.h"
#include "tests/game/ui/shipped/game_scene_parts.h"

namespace game::test {
namespace {

TEST(ResearchClock, HoursMinutesAndSecondsWithoutDays) {
  struct Case {
    float seconds;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {600, "00:10:00"},
      {25 * 3600, "01:00:00"},  // the day is not shown
      {24 * 3600 - 1, "23:59:59"},
      {59.99f, "00:00:59"},  // whole seconds left, not rounded up
      {0, "00:00:00"},
      {-250, "00:00:00"},  // a finished research keeps counting below zero
      {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
      {1e12f, "17:46:40"},  // held at 10^10 s, whose day part is dropped
      {std::numeric_limits<float>::infinity(), "17:46:40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ResearchClock(c.seconds), c.shown);
  }
}

// The shipped research screen over the menu's world, with the game scene's own research service
// in the registry, and the shipped drone (rows of 600, 1200, ... s for 20, 80, ... tech parts) and
// web bomb.
class GadgetResearchTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    research = ShippedResearchService(world());
    ASSERT_NE(research, nullptr);
    refs->gadgetResearchManager = research;
    screen = &Panel("GadgetResearchPanel");
    panel = screen->GetComponent<GadgetResearchPanel>();
    drone = eng::Assets::Load<Gadget>(world(), "GadgetDrone");
    bomb = eng::Assets::Load<Gadget>(world(), "GadgetWebBomb");
    ASSERT_TRUE(panel && drone && bomb);
    SetLevel(*drone, 0);
    SetLevel(*bomb, 0);
    user->AddTechPart(1000);
  }

  void SetLevel(Gadget& gadget, int level) {
    eng::Prefs::SetInt(world(), gadget.gadgetName, level);
    gadget.Init(world());
  }

  void Open(Gadget& gadget) {
    panel->OpenResearchPanel(&gadget);
    Step();
  }

  bool On(const std::string& path) { return Shown(*screen, path); }
  std::string Research() { return TextOf(*screen, "Research/Label"); }
  float Bar() { return Child(*screen, "Progress").GetComponent<eng::Image>()->fillAmount(); }

  GadgetResearchManager* research = nullptr;
  eng::GameObject* screen = nullptr;
  GadgetResearchPanel* panel = nullptr;
  Gadget* drone = nullptr;
  Gadget* bomb = nullptr;
};

TEST_F(GadgetResearchTest, AResearchPaysAndRunsOnRealTimeWhileTheMenuPausesTheGame) {
  SetLevel(*drone, 2);
  Open(*drone);
  EXPECT_EQ(TextOf(*screen, "Name"), "Drone +2");
  EXPECT_EQ(TextOf(*screen, "Timer"), "00:30:00");
  EXPECT_EQ(TextOf(*screen, "Price/Amount"), "180");
  EXPECT_EQ(Research(), "Upgrade");
  time->pause = true;  // the hero menu holds the game
  Press(*screen, "Research");
  EXPECT_EQ(user->techPart(), 820);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "TechPart", -1), 820);
  ASSERT_TRUE(drone->researching);
  StepSeconds(10);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), 0);
  EXPECT_NEAR(drone->currentResearchTimer(), 1800 - 10, 0.2f);
  EXPECT_EQ(Research(), "Upgrading...");
  EXPECT_FALSE(Usable(*screen, "Research"));
  EXPECT_FALSE(On("Price"));
  EXPECT_TRUE(On("Boost"));
  EXPECT_EQ(TextOf(*screen, "Timer").substr(0, 5), "00:29");
  EXPECT_NEAR(Bar(), 10.0f / 1800, 2e-4f);
}

TEST_F(GadgetResearchTest, ReopeningOnAResearchReadsCraftingUntilTheNextFrame) {
  SetLevel(*drone, 2);
  Open(*drone);
  Press(*screen, "Research");
  panel->SelectBluePrint(drone);
  EXPECT_EQ(Research(), "Crafting...");
  Step();
  EXPECT_EQ(Research(), "Upgrading...");
}

TEST_F(GadgetResearchTest, OneResearchAtATimeAndNothingPaidForARefusal) {
  Open(*drone);
  EXPECT_EQ(Research(), "Craft");
  Press(*screen, "Research");
  ASSERT_EQ(user->techPart(), 980);
  Open(*bomb);
  panel->Research();
  EXPECT_FALSE(bomb->researching);
  EXPECT_EQ(user->techPart(), 980);
  EXPECT_EQ(research->researchingGadgets, std::vector<Gadget*>{drone});
  // A second start of the same gadget (two slots free) would list it, and level it, twice.
  research->researchLimit = 2;
  Open(*drone);
  panel->Research();
  EXPECT_EQ(research->researchingGadgets.size(), 1u);
  EXPECT_EQ(user->techPart(), 980);
}

TEST_F(GadgetResearchTest, TooFewTechPartsLeavesTheButtonOffAndStartsNothing) {
  user->ConsumeTechPart(user->techPart() - 19);
  Open(*drone);
  EXPECT_FALSE(Usable(*screen, "Research"));
  panel->Research();
  EXPECT_FALSE(drone->researching);
  EXPECT_EQ(user->techPart(), 19);
}

TEST_F(GadgetResearchTest, TheFirstBoostIsFreeAndTheNextOnesNeedAVideo) {
  Open(*drone);
  Press(*screen, "Research");
  Press(*screen, "Boost");
  EXPECT_TRUE(ads.rewarded.empty());
  EXPECT_EQ(eng::Prefs::GetInt(world(), GadgetResearchPanel::kFirstBoostKey, 0), 1);
  EXPECT_NEAR(drone->currentResearchTimer(), 300, 0.2f);
  ads.earns = false;  // closed early: no minutes off
  Press(*screen, "Boost");
  EXPECT_NEAR(drone->currentResearchTimer(), 300, 0.2f);
  ads.earns = true;
  Press(*screen, "Boost");
  EXPECT_EQ(ads.rewarded, (std::vector<std::string>{"RW_GADGET_BOOST", "RW_GADGET_BOOST"}));
  // Less than five minutes were left: done at once.
  EXPECT_LE(drone->currentResearchTimer(), 0);
  EXPECT_EQ(TextOf(*screen, "Timer"), "00:00:00");
  EXPECT_FLOAT_EQ(Bar(), 1);
  EXPECT_TRUE(On("Claim"));
  EXPECT_FALSE(On("Boost"));
  EXPECT_FALSE(On("Research"));
}

TEST_F(GadgetResearchTest, ABoostWithoutAResearchKeepsTheFreeOne) {
  Open(*drone);
  panel->Boost();
  EXPECT_EQ(eng::Prefs::GetInt(world(), GadgetResearchPanel::kFirstBoostKey, 0), 0);
  EXPECT_TRUE(ads.rewarded.empty());
}

// The reward of a video comes later: it goes to the gadget it was asked for, and only while that
// research still runs.
TEST_F(GadgetResearchTest, AVideoBoostGoesToTheGadgetItWasAskedFor) {
  eng::Prefs::SetInt(world(), GadgetResearchPanel::kFirstBoostKey, 1);
  research->researchLimit = 2;
  Open(*drone);
  Press(*screen, "Research");
  Open(*bomb);
  Press(*screen, "Research");
  ads.hold = true;
  Open(*drone);
  Press(*screen, "Boost");
  Open(*bomb);  // another gadget is on the screen when the reward comes
  const float droneLeft = drone->currentResearchTimer();
  const float bombLeft = bomb->currentResearchTimer();
  ads.EarnHeld();
  EXPECT_NEAR(drone->currentResearchTimer(), droneLeft - 300, 1e-3f);
  EXPECT_FLOAT_EQ(bomb->currentResearchTimer(), bombLeft);

  // Claimed while the video plays: the reward takes nothing off the level that follows.
  Open(*drone);
  Press(*screen, "Boost");
  drone->SetCurrentResearchTimer(0);
  Step();
  Press(*screen, "Claim");
  ASSERT_EQ(drone->level(), 1);
  const float claimedAt = drone->currentResearchTimer();
  ads.EarnHeld();
  EXPECT_FALSE(drone->researching);
  EXPECT_FLOAT_EQ(drone->currentResearchTimer(), claimedAt);
}

TEST_F(GadgetResearchTest, AClaimLevelsOnceAndOnlyAFinishedResearch) {
  SetLevel(*drone, 1);
  Open(*drone);
  Press(*screen, "Research");
  EXPECT_FALSE(research->DoneResearch(*drone));  // still running
  EXPECT_EQ(drone->level(), 1);
  drone->SetCurrentResearchTimer(-4);
  Step();
  Press(*screen, "Claim");
  EXPECT_EQ(drone->level(), 2);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Drone", 0), 2);
  EXPECT_FALSE(drone->researching);
  EXPECT_TRUE(research->researchingGadgets.empty());
  EXPECT_EQ(TextOf(*screen, "Name"), "Drone +2");
  EXPECT_FALSE(On("Claim"));
  panel->Claim();  // a second tap
  EXPECT_EQ(drone->level(), 2);
  EXPECT_FALSE(research->DoneResearch(*bomb));  // never started
  EXPECT_EQ(bomb->level(), 0);
}

TEST_F(GadgetResearchTest, TheTopLevelOffersNoResearchAndTakesNothing) {
  SetLevel(*drone, Gadget::kMaxLevel);
  Open(*drone);
  EXPECT_FALSE(On("Research"));
  EXPECT_FALSE(On("Boost"));
  EXPECT_FALSE(On("Price"));
  EXPECT_EQ(TextOf(*screen, "Name"), "Drone +5");
  panel->Research();
  EXPECT_FALSE(drone->researching);
  EXPECT_EQ(user->techPart(), 1000);
  EXPECT_FALSE(research->ResearchGadget(*drone));
}

// The game scene's research screen slides the gadget page's camera, by real time while the hero
// menu holds the game, and back when it closes.
TEST_F(GadgetResearchTest, TheScreenSlidesTheGadgetCameraWhileItIsOpen) {
  const nlohmann::json scene = GameSceneFile();
  std::string cameraId;
  for (const nlohmann::json& c : GameSceneNode(scene, "researchPanel")["components"]) {
    if (c["type"] == "Game.GadgetResearchPanel")
      cameraId = c["fields"]["previewCamera"]["component"];
  }
  ASSERT_FALSE(cameraId.empty()) << "the scene's research screen names no camera";
  bool isPreviewCamera = false;
  for (const nlohmann::json& c : GameSceneNode(scene, cameraId)["components"])
    isPreviewCamera = isPreviewCamera || c["type"] == "Game.GadgetPreviewCamera";
  EXPECT_TRUE(isPreviewCamera) << cameraId;

  eng::GameObject& cameraObject = CreateObject("GadgetCamera");
  cameraObject.transform().SetPosition({0, 400, 26});
  panel->previewCamera = &cameraObject.AddComponent<GadgetPreviewCamera>();
  time->pause = true;
  Open(*drone);
  StepSeconds(0.25f);
  const float halfway = cameraObject.transform().position().x;
  EXPECT_LT(halfway, -0.05f);
  EXPECT_GT(halfway, -0.35f);
  StepSeconds(0.35f);
  EXPECT_NEAR(cameraObject.transform().position().x, -0.39f, 1e-3f);
  screen->SetActive(false);
  StepSeconds(0.6f);
  EXPECT_NEAR(cameraObject.transform().position().x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(cameraObject.transform().position().y, 400) << "only X moves";
}

TEST_F(GadgetResearchTest, AResearchEndsWithItsSceneAndStaysPaid) {
  Open(*drone);
  Press(*screen, "Research");
  eng::GameObject& service = research->gameObject();
  refs->gadgetResearchManager = nullptr;
  world().DestroyImmediate(service);
  EXPECT_FALSE(drone->researching);
  // The next start reads the stored level and tech parts; nothing of the research is stored.
  drone->Init(world());
  EXPECT_EQ(drone->level(), 0);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "TechPart", -1), 980);
}

}  // namespace
}  // namespace game::test
