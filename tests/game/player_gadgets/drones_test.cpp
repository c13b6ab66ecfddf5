/*
 * Follows the drone gadget from throw to parking, then its healing and shooting kinds. Throwing
 * spawns a capsule; half a second later the drone leaves its anchor, takes the capsule's place and
 * is switched on, and after ten seconds it is parked under the anchor again. The fixtures build on
 * each other: the base makes the thrower and a bare drone object, and the derived ones attach the
 * healing or shooting component before the first throw.
 */
#include <gtest/gtest.h>

#include "engine/fx/line_renderer.h"
#include "game/player/gadgets/fighting_drone_state.h"
#include "game/player/gadgets/healing_drone.h"
#include "game/player/gadgets/healing_line.h"
#include "game/player/gadgets/shooting_drone.h"
#include "tests/game/player_gadgets/gadget_fixture.h"

namespace game::test {
namespace {

// The throw's Shoot event comes 0.4 s into the clip; the drone follows 0.5 s after it.
constexpr float kThrowToRelease = 0.9f;

class DronesTest : public GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    anchor = &CreateObject("DroneAnchor", root).transform();
    anchor->SetLocalPosition({1, 2, -1});
    droneObject = &CreateObject("Drone", &anchor->gameObject());
    // Out() reads the active flag, so the drone must start switched off for its release to be
    // noticeable.
    droneObject->SetActive(false);
    gadget = &MakeGadget(5, 3);
    thrower = &AddGadgetState<FightingDroneState>("droneGadget", *gadget);
    eng::ClipTransition clip("GadgetDroneThrow");
    clip.fadeDuration = 0;
    thrower->gadgetAnimation = clip;
    thrower->droneProjectile = eng::TemplateRef("TestCapsule");
    thrower->drone = droneObject;
  }
  // Throws and steps until the capsule is out.
  Projectiles& Throw() {
    // A throw still running is ended first, so that the next one is a real entry into the state.
    if (fsm->GetCurrentState() == thrower) fsm->ChangeState(idle);
    // An earlier capsule may still be flying. Waiting for the count to grow, and then taking the
    // last one, picks the capsule of this throw.
    const std::size_t before = Named("TestCapsule").size();
    Enter(*thrower);
    EXPECT_TRUE(RunUntil([&] { return Named("TestCapsule").size() > before; }, 60));
    return *Named("TestCapsule").back()->GetComponent<Projectiles>();
  }
  bool Out() const { return droneObject->activeSelf(); }
  // Being switched off is not enough: a released drone has no parent, so parking also means
  // hanging under the anchor again.
  bool Parked() const { return !Out() && droneObject->transform().parent() == anchor; }

  eng::Transform* anchor = nullptr;
  eng::GameObject* droneObject = nullptr;
  Gadget* gadget = nullptr;
  FightingDroneState* thrower = nullptr;
};

TEST_F(DronesTest, DroneTakesTheCapsulesPlaceAndParksAfterTenSeconds) {
  droneObject->AddComponent<Drone>();
  Projectiles& capsule = Throw();
  // The Ref turns empty once the capsule is destroyed, so it can still be asked afterwards, when
  // the plain reference no longer may be used.
  const eng::Ref<Projectiles> held = &capsule;
  EXPECT_GT(capsule.direction().y, 0.3f);  // thrown forward and up
  StepSeconds(0.48f);
  EXPECT_FALSE(Out());
  // The capsule flies one more step (0.08 m) in the frame of the release, before it is removed.
  eng::Vec3 capsuleAt;
  // The position is noted on every step because the capsule is already gone when the drone
  // appears; the last value noted is what the drone is compared with.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (held) capsuleAt = held->transform().position();
        return Out();
      },
      5));
  EXPECT_LT(eng::Vec3::Distance(droneObject->transform().position(), capsuleAt), 0.1f);
  EXPECT_EQ(droneObject->transform().parent(), nullptr);
  EXPECT_FALSE(held);  // the capsule is gone
  StepSeconds(9.9f);
  EXPECT_TRUE(Out());
  ASSERT_TRUE(RunUntil([&] { return Parked(); }, 10));
}

TEST_F(DronesTest, ReleaseOutlivesTheThrowState) {
  droneObject->AddComponent<Drone>();
  Throw();
  // The state is left before the half second is up. The drone still comes out, so the release may
  // not depend on the thrower staying the current state.
  fsm->ChangeState(idle);
  StepSeconds(0.6f);
  EXPECT_TRUE(Out());
}

TEST_F(DronesTest, SecondReleaseMovesTheDroneAndStartsItsTimeOver) {
  droneObject->AddComponent<Drone>();
  Throw();
  // The count starts when the capsule appears, so the drone has been out for about 5.4 s here, a
  // little over half its time.
  StepSeconds(kThrowToRelease + 5);
  ASSERT_TRUE(Out());
  // Moving the hero 10 m away puts the second capsule far from the drone, so being close to it
  // afterwards proves that the drone was moved.
  root->transform().SetPosition({10, 1, 0});
  const eng::Ref<Projectiles> second = &Throw();
  StepSeconds(0.48f);  // 29 frames: the release falls due on the 30th, at 0.5 s
  const eng::Vec3 capsuleAt = second->transform().position();
  Step();
  EXPECT_LT(eng::Vec3::Distance(droneObject->transform().position(), capsuleAt), 0.2f);
  // Three charges less two throws leave one.
  EXPECT_FLOAT_EQ(gadget->currentCharge(), 1);
  // Past the first release's ten seconds the drone is still out; ten after the second it parks.
  StepSeconds(6);
  EXPECT_TRUE(Out());
  StepSeconds(3.4f);
  EXPECT_TRUE(Out());
  ASSERT_TRUE(RunUntil([&] { return Parked(); }, 40));
}

TEST_F(DronesTest, CapsuleGoneBeforeTheReleaseLeavesTheDroneWhereItStands) {
  droneObject->AddComponent<Drone>();
  Projectiles& capsule = Throw();
  // With no capsule to take the place of, the drone is still released, but at its own position,
  // which is the anchor's.
  world().Destroy(capsule.gameObject());
  const eng::Vec3 anchorAt = anchor->position();
  ASSERT_TRUE(RunUntil([&] { return Out(); }, 40));
  EXPECT_NEAR(eng::Vec3::Distance(droneObject->transform().position(), anchorAt), 0, 1e-4f);
}

// --- healing ---

class HealingDroneTest : public DronesTest {
 protected:
  void SetUp() override {
    DronesTest::SetUp();
    tip = &CreateObject("Tip", droneObject).transform();
    tip->SetLocalPosition({0, -0.2f, 0.3f});
    eng::GameObject& beam = CreateObject("Beam", droneObject);
    line = &beam.AddComponent<HealingLine>();
    line->mainRenderer = &beam.AddComponent<eng::LineRenderer>();
    line->secondRenderer = &CreateObject("Beam2", &beam).AddComponent<eng::LineRenderer>();
    line->targetEffect = &CreateObject("Glow", &beam);
    healer = &droneObject->AddComponent<HealingDrone>();
    healer->healInterval = 1;
    healer->healGunTip = tip;
    healer->healLine = line;
    // A maximum of 1000 leaves room for every heal, so no part of the expected sum is lost to the
    // cap.
    health->maxHealth = 1000;
    health->health = 10;
  }
  eng::Transform* tip = nullptr;
  HealingLine* line = nullptr;
  HealingDrone* healer = nullptr;
};

TEST_F(HealingDroneTest, HealsNineTimesInItsLifeWithTheBeamOnAfterTheDelay) {
  Throw();
  ASSERT_TRUE(RunUntil([&] { return Out(); }, 40));
  EXPECT_EQ(healer->playerChest.Get(), chest);
  // The beam must still be off 0.7 s after the release and on at 0.9 s, so its delay lies between
  // the two. Health is unchanged at that point because the first heal waits for the one-second
  // interval.
  StepSeconds(0.7f);
  EXPECT_FALSE(line->visible());
  EXPECT_FALSE(line->mainRenderer->enabled());
  StepSeconds(0.2f);
  EXPECT_TRUE(line->visible());
  EXPECT_TRUE(line->secondRenderer->enabled());
  EXPECT_EQ(health->health, 10);
  ASSERT_TRUE(RunUntil([&] { return Parked(); }, 600));
  // Nine heals of 10 on top of the starting 10 make 100.
  EXPECT_EQ(health->health, 10 + 9 * 10);
  EXPECT_FALSE(line->visible());
}

TEST_F(HealingDroneTest, BeamRunsFromTheGunTipToThePlayersChest) {
  Throw();
  ASSERT_TRUE(RunUntil([&] { return Out(); }, 40));
  // Long enough for the beam to be on, so its end points are in place: index 0 at the gun tip,
  // index 1 at the chest.
  StepSeconds(1.5f);
  const eng::LineRenderer& main = *line->mainRenderer;
  ASSERT_EQ(main.positionCount(), 2);
  EXPECT_NEAR(eng::Vec3::Distance(main.GetPosition(0), tip->position()), 0, 1e-4f);
  EXPECT_NEAR(eng::Vec3::Distance(main.GetPosition(1), chest->position()), 0, 1e-4f);
  EXPECT_NEAR(eng::Vec3::Distance(line->targetEffect->transform().position(), chest->position()), 0,
              1e-4f);
}

// --- shooting ---

class ShootingDroneTest : public DronesTest {
 protected:
  void SetUp() override {
    DronesTest::SetUp();
    shooter = &droneObject->AddComponent<ShootingDrone>();
    shooter->shootInterval = 0.5f;
    shooter->targetLayer = eng::LayerMask(1u << kEnemyLayer);
    shooter->droneAmmoProjectile = eng::TemplateRef("TestShot");
  }
  void Release() {
    Throw();
    ASSERT_TRUE(RunUntil([&] { return Out(); }, 40));
  }
  // Steps until the drone has just begun turning to a target.
  bool UntilAimStarts() {
    // The timer may already be 0 when this is called. Waiting for it to pass 0.3 first makes sure
    // that the next 0 is a reset, which marks the start of a turn.
    if (!RunUntil([&] { return shooter->timer > 0.3f; }, 100)) return false;
    return RunUntil([&] { return shooter->timer == 0; }, 100);
  }
  ShootingDrone* shooter = nullptr;
};

TEST_F(ShootingDroneTest, ShootsOnlyAtEnemiesWithinTwentyUnits) {
  // The anchor stands at (1, 3, -1), the hero's (0, 1, 0) plus its offset, so this enemy is 13
  // units from it and the far one 24, either side of the limit of 20.
  RecordingEnemy& near = Enemy("near", {1, 3, 12});
  RecordingEnemy& far = Enemy("far", {1, 3, -25});
  Release();
  StepSeconds(3);
  EXPECT_GE(near.kinds.size(), 2u);
  EXPECT_TRUE(far.kinds.empty());
}

TEST_F(ShootingDroneTest, PicksAmongTheCollidersInRangeByTheRandomDraw) {
  // Both enemies stand 7 to the side and 7 ahead of the anchor, about 9.9 away, so distance
  // favours neither and the draw has to decide.
  RecordingEnemy& first = Enemy("first", {-6, 3, 6});
  RecordingEnemy& second = Enemy("second", {8, 3, 6});
  Release();
  // The scripted 1 is an index into the colliders found in range and selects the second one.
  random().ScriptInts({1});
  ASSERT_TRUE(UntilAimStarts());
  // The turn, then about half a second of flight; the next shot is still on its way.
  StepSeconds(1);
  EXPECT_TRUE(first.kinds.empty());
  EXPECT_EQ(second.kinds.size(), 1u);
}

TEST_F(ShootingDroneTest, WithNothingInRangeItTrailsItsAnchor) {
  Release();
  // The anchor moves along as a child of the root, so the drone has to cover the distance by
  // itself in the next five seconds.
  root->transform().SetPosition({6, 1, 4});
  StepSeconds(5);
  EXPECT_LT(eng::Vec3::Distance(droneObject->transform().position(), anchor->position()), 0.2f);
  EXPECT_TRUE(Named("TestShot").empty());
}

struct AimCase {
  const char* name;
  bool destroyTarget;  // else the drone is parked mid-turn
};

class DroneAimTest : public ShootingDroneTest, public ::testing::WithParamInterface<AimCase> {};

// A shot is due only when the turn is complete. Losing the target and switching the drone off are
// the two ways to break the turn, and neither may let a shot out afterwards.
TEST_P(DroneAimTest, NoShotLeavesADroneWhoseTurnWasCutShort) {
  RecordingEnemy& enemy = Enemy("enemy", {1, 3, 8});
  Release();
  ASSERT_TRUE(UntilAimStarts());
  if (GetParam().destroyTarget) {
    world().Destroy(enemy.gameObject());
  } else {
    droneObject->SetActive(false);
  }
  StepSeconds(0.3f);
  EXPECT_TRUE(Named("TestShot").empty());
}

// GoogleTest accepts only letters, digits and underscores in these generated names, so the case
// names must stay free of spaces.
INSTANTIATE_TEST_SUITE_P(Cuts, DroneAimTest,
                         ::testing::Values(AimCase{"targetDestroyed", true},
                                           AimCase{"droneParked", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
