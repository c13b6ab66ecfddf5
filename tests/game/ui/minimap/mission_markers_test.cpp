// The markers beside the minimap: the navigator's arrow, distance and up/down hints, the distance
// read-out to the live main mission (nothing without one or without a hero), and the mission
// icon ring's pulse. Built from the shipped HUD templates.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/missions/mission.h"
#include "game/missions/mission_manager.h"
#include "game/ui/minimap/mission_icon_border.h"
#include "game/ui/minimap/mission_indicator.h"
#include "game/ui/minimap/navigation.h"
#include "tests/game/ui/minimap/minimap_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

// Moves a hero, a target or a mission around a small world and reads back what the widgets beside
// the minimap then show. Both fixtures take a widget from its HUD panel and keep pointers to the
// objects that feed it, so a test changes a position or a reference, steps the world and only then
// checks text, arrows or angle. Cases in one test share the same widget, so each also starts from
// what the case before it left. The ring test needs no such wiring and advances by seconds,
// because its pulse follows time.
class MissionMarkersTest : public MinimapFixture {
 protected:
  // The base set-up comes first, since the hero and the panels come from it. A failed ASSERT here
  // keeps googletest from running the test body, so tests may use the navigator unchecked.
  void SetUp() override {
    MinimapFixture::SetUp();
    MakeHero(true);
    eng::GameObject& panel = Panel("Navigator");
    panel.SetActive(true);
    navigator = panel.GetComponent<Navigation>();
    ASSERT_NE(navigator, nullptr);
    eng::GameObject& targetObject = CreateObject("target");
    target = &targetObject.transform();
  }
  eng::Text& NavigatorText() { return *navigator->distance.Get(); }
  bool Up() { return navigator->upArrow->activeSelf(); }
  bool Down() { return navigator->downArrow->activeSelf(); }
  float ArrowZ() { return navigator->navigatorArrow->localEulerAngles().z; }

  Navigation* navigator = nullptr;
  eng::Transform* target = nullptr;
};

// The expected angle is the view's yaw minus the target's bearing. A target at x 10 has bearing
// 90, giving -90 at yaw 0 and 0 at yaw 90; from {100, 0, 100} to {90, 0, 90} the bearing is -135,
// giving 135.
TEST_F(MissionMarkersTest, NavigatorArrowPointsAsTheViewFaces) {
  navigator->targetTransform = target;
  struct Case {
    const char* name;
    Vec3 hero;
    Vec3 target;
    float viewYaw;
    float arrowZ;
  } cases[] = {
      {"straight ahead: up the screen", {}, {0, 0, 10}, 0, 0},
      {"directly behind", {}, {0, 0, -10}, 0, 180},
      {"to the right: turned clockwise", {}, {10, 0, 0}, 0, -90},
      {"to the left", {}, {-10, 0, 0}, 0, 90},
      {"to the right, the view turned to it", {}, {10, 0, 0}, 90, 0},
      {"height does not turn it", {5, -30, 5}, {5, 40, 15}, 0, 0},
      {"away from the origin", {100, 0, 100}, {90, 0, 90}, 0, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->transform().SetPosition(c.hero);
    target->SetPosition(c.target);
    // The camera keeps a pitch of 25 degrees in every case, so the expected angles also hold the
    // arrow to the yaw alone.
    mainCamera->transform().SetEulerAngles({25, c.viewYaw, 0});
    Step();
    // The difference is compared with zero, not the raw angles, because one direction can be
    // written as -90 or 270.
    EXPECT_NEAR(AngleDiff(ArrowZ(), c.arrowZ), 0, 0.05f);
  }
}

TEST_F(MissionMarkersTest, NavigatorDistanceAndHeightHints) {
  navigator->targetTransform = target;
  hero->transform().SetPosition({0, 20, 0});
  // Same height and 12.6 ahead, so the reading must round to 13 and not cut down to 12.
  target->SetPosition({0, 20, 12.6f});
  Step();
  EXPECT_EQ(NavigatorText().text(), "13m");
  struct Case {
    const char* name;
    float targetHeight;  // the hero stands at 20
    bool up;
    bool down;
  } cases[] = {
      {"level", 20, false, false},
      {"5 m higher is not yet more than 5", 25, false, false},
      {"more than 5 m higher", 25.1f, true, false},
      {"5 m lower", 15, false, false},
      {"more than 5 m lower", 14.9f, false, true},
      {"far above", 200, true, false},
      {"level again", 20, false, false},
  };
  // The order matters: "level again" follows "far above", so it passes only if an arrow that was
  // lit is put out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->SetPosition({0, c.targetHeight, 0});
    Step();
    EXPECT_EQ(Up(), c.up);
    EXPECT_EQ(Down(), c.down);
  }
}

TEST_F(MissionMarkersTest, NavigatorIdlesWithoutATargetOrHero) {
  Step();
  EXPECT_EQ(NavigatorText().text(), "") << "no target: nothing read out";
  navigator->targetTransform = target;
  // A 30 by 40 triangle has a long side of 50, so the reading counts height; 30 up is also past
  // the 5 m limit.
  target->SetPosition({0, 30, 40});
  Step();
  EXPECT_EQ(NavigatorText().text(), "50m");
  EXPECT_TRUE(Up());
  // The fixture's own target pointer must not be used after this, which is why a new object serves
  // below.
  world().Destroy(target->gameObject());
  Step(2);
  EXPECT_EQ(NavigatorText().text(), "50m") << "a target that went leaves the last reading";
  // A live target is set first, leaving the missing hero as the only reason for the reading to
  // stand still.
  navigator->targetTransform = &CreateObject("other").transform();
  spawner->player = nullptr;
  Step();
  EXPECT_EQ(NavigatorText().text(), "50m") << "no hero: nothing moves";
}

class MissionDistanceTest : public MinimapFixture {
 protected:
  void SetUp() override {
    MinimapFixture::SetUp();
    MakeHero(true);
    readout = Panel("MissionDistance").GetComponent<MissionIndicator>();
    ASSERT_NE(readout, nullptr);
    eng::GameObject& schedulerObject = CreateObject("MissionManager");
    schedulerObject.SetActive(false);  // no missions of its own
    scheduler = &schedulerObject.AddComponent<MissionManager>();
    refs->missionManager = scheduler;
    eng::GameObject& missionObject = CreateObject("Main_0");
    missionObject.transform().SetPosition({0, 0, 12.6f});
    mission = &missionObject.AddComponent<Mission>();
  }
  std::string Shown() { return readout->distanceText->text(); }

  MissionIndicator* readout = nullptr;
  MissionManager* scheduler = nullptr;
  Mission* mission = nullptr;
};

// The second position is right above the mission, so the whole 300 is height; a distance over the
// ground would read 0.
TEST_F(MissionDistanceTest, ReadsTheMetresToTheLiveMainMission) {
  scheduler->mainMission = mission;
  Step();
  EXPECT_EQ(Shown(), "13m");
  hero->transform().SetPosition({0, 300, 12.6f});
  Step();
  EXPECT_EQ(Shown(), "300m") << "straight-line distance, height included";
}

// The hero is taken away and put back with "13m" checked in between, so each blank comes from the
// one thing just removed.
TEST_F(MissionDistanceTest, ShowsNothingWithoutALiveMainMissionOrHero) {
  Step();
  EXPECT_EQ(Shown(), "") << "no main mission yet";
  scheduler->mainMission = mission;
  Step();
  ASSERT_EQ(Shown(), "13m");
  spawner->player = nullptr;
  Step();
  EXPECT_EQ(Shown(), "") << "no hero";
  spawner->player = hero;
  Step();
  ASSERT_EQ(Shown(), "13m");
  mission->FinishMission(true, false);
  Step();
  EXPECT_EQ(Shown(), "") << "the main mission ended";
  refs->missionManager = nullptr;
  Step();
  EXPECT_EQ(Shown(), "") << "no scheduler";
}

TEST_F(MinimapFixture, MissionIconRingPulsesEveryFiveSecondsWhileShown) {
  eng::GameObject& readout = Panel("MissionDistance");
  MissionIconBorder* ring = readout.GetComponentInChildren<MissionIconBorder>();
  ASSERT_NE(ring, nullptr);
  const eng::Image* picture = ring->GetComponent<eng::Image>();
  auto scale = [&] { return ring->transform().localScale().x; };
  StepSeconds(0.6f);
  EXPECT_GT(scale(), 1.1f) << "growing";
  EXPECT_LT(picture->color().a, 0.9f) << "fading";
  // 4.6 s in all: the pulse has ended and rests at full size and clear, while the next is due at 5
  // s.
  StepSeconds(4.0f);
  EXPECT_NEAR(scale(), 1.6f, 1e-3f);
  EXPECT_NEAR(picture->color().a, 0, 1e-3f);
  StepSeconds(0.6f);
  EXPECT_LT(scale(), 1.4f) << "started again after 5 s";
  EXPECT_GT(picture->color().a, 0.3f);
  readout.SetActive(false);
  readout.SetActive(true);
  StepSeconds(0.1f);
  EXPECT_LT(scale(), 1.2f) << "shown again: it starts over at once";
  // Disabled 0.1 s into a pulse, which still runs to its end: the scale reaches 1.6 instead of
  // freezing where it was.
  ring->SetEnabled(false);
  StepSeconds(6);
  EXPECT_NEAR(scale(), 1.6f, 1e-3f) << "stopped while disabled: no new pulse";
}

}  // namespace
}  // namespace game::test
