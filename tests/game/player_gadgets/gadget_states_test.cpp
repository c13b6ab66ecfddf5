/*
 * Drives the gadget states step by step and checks what entering, shooting, chaining and leaving
 * them does to the gadget, the hub, the hero's model and the enemies. A test makes a gadget,
 * attaches a state to it so that the hub can find it, places enemies if it needs a target, enters
 * the state and steps until a condition holds. Shots are found by the name of their template and
 * hits by what the enemies recorded. The setup has to come before the entry, because cooldown,
 * charge and target are settled there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "game/player/gadgets/fighting_drone_state.h"
#include "game/player/gadgets/glide_switcher.h"
#include "game/player/gadgets/shock_blast.h"
#include "game/player/gadgets/web_shoot.h"
#include "tests/game/player_gadgets/gadget_fixture.h"

namespace game::test {
namespace {

// The fade is zero so that no blend from an earlier clip plays into the timing the tests measure.
eng::ClipTransition Clip(const char* name) {
  eng::ClipTransition t(name);
  t.fadeDuration = 0;
  return t;
}

class GadgetStatesTest : public GadgetFixture {
 protected:
  // The template name given here is the one Shots and Named look for later, so the two must stay
  // the same.
  template <class T>
  T& ShotState(const char* name, Gadget& gadget, const char* clip) {
    T& s = AddGadgetState<T>(name, gadget);
    s.webProjectile = eng::TemplateRef("TestShot");
    s.gadgetAnimation = Clip(clip);
    return s;
  }
  // Steps until the state has fired n shots in all (at most 2 s).
  bool StepUntilShots(int n) {
    // Counts the shots that are active at that moment, so the n-th must be fired while the earlier
    // ones are still in flight.
    return RunUntil([&] { return static_cast<int>(Shots("TestShot").size()) >= n; }, 100);
  }
};

// --- entry: cooldown, charge, notice; every gadget state the same way ---

enum class Kind { Glide, Web, Shock, Drone };

// The bonus divides the gadget's cooldown: 6 s with a bonus of 2 gives 3 s. A bonus of 0 counts as
// 1 and leaves the 6 s as they are.
struct EntryCase {
  Kind kind;
  float cooldownBonus;
  float expectedCooldown;  // of a 6 s gadget
};

class GadgetEntryTest : public GadgetStatesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(GadgetEntryTest, EntryStartsTheCooldownSpendsOneChargeAndTellsTheAchievements) {
  const EntryCase c = GetParam();
  // Set before the entry, which is where the cooldown is worked out.
  skin->cooldownBonus = c.cooldownBonus;
  Gadget& gadget = MakeGadget(6, 3);
  // Held by the common base, so that one set of checks serves all four kinds and only the state
  // under test is created.
  GadgetStateBase* state = nullptr;
  switch (c.kind) {
    case Kind::Glide:
      state = &AddGadgetState<GlideSwitcher>("glideSwitcher", gadget);
      break;
    case Kind::Web:
      state = &ShotState<WebShoot>("web", gadget, "GadgetWebShoot");
      break;
    case Kind::Shock:
      state = &ShotState<ShockBlast>("shock", gadget, "GadgetShockBlast");
      break;
    case Kind::Drone: {
      // The drone state is set up without a shot template, so it does not go through ShotState.
      auto& d = AddGadgetState<FightingDroneState>("drone", gadget);
      d.gadgetAnimation = Clip("GadgetDroneThrow");
      state = &d;
      break;
    }
  }
  Enter(*state);
  EXPECT_FLOAT_EQ(gadget.currentCooldown(), c.expectedCooldown);
  EXPECT_FLOAT_EQ(gadget.currentCharge(), 2);
  EXPECT_EQ(gadgetUses, 1);
  // The wing gadget does its flying in the glide state.
  EXPECT_EQ(fsm->GetCurrentState(),
            c.kind == Kind::Glide ? static_cast<PlayerStateBase*>(glide) : state);
}

INSTANTIATE_TEST_SUITE_P(States, GadgetEntryTest,
                         ::testing::Values(EntryCase{Kind::Glide, 1, 6}, EntryCase{Kind::Web, 1, 6},
                                           EntryCase{Kind::Shock, 2, 3},
                                           EntryCase{Kind::Drone, 2, 3},
                                           EntryCase{Kind::Glide, 0, 6}));  // no bonus: as 1

// The single charge goes from 1 to 0 on the first entry. The second entry must leave it at 0
// rather than take it to -1, yet it still starts the 4 s cooldown.
TEST_F(GadgetStatesTest, EntryWithNoChargeLeftKeepsTheCountAtZero) {
  Gadget& gadget = MakeGadget(4, 1);
  GlideSwitcher& s = AddGadgetState<GlideSwitcher>("glideSwitcher", gadget);
  Enter(s);
  // The first entry has already handed over to the glide state, so the machine is put back to idle
  // for a second, separate entry.
  fsm->ChangeState(idle);
  Enter(s);
  EXPECT_FLOAT_EQ(gadget.currentCharge(), 0);
  EXPECT_FLOAT_EQ(gadget.currentCooldown(), 4);
}

// --- the hub finds the states by their gadget ---

TEST_F(GadgetStatesTest, HubSelectsTheStateOfTheChosenGadgetAndKeepsItsAirRules) {
  Gadget& web = MakeGadget(5, 1);
  Gadget& wings = MakeGadget(5, 1);
  WebShoot& shoot = ShotState<WebShoot>("web", web, "GadgetWebShoot");
  GlideSwitcher& glider = AddGadgetState<GlideSwitcher>("glideSwitcher", wings);
  // onlyGround starts out true, so it has to be cleared for the state to be an air-only one.
  glider.onlyGround = false;
  glider.onlyAir = true;

  hub->SetGadget(&web);
  EXPECT_EQ(hub->GetGadgetState(), &shoot);
  EXPECT_EQ(hub->GadgetStateFor(false), &shoot);
  // The argument tells whether the hero is in the air. A state whose rule does not fit gives null,
  // although GetGadgetState still returns it.
  EXPECT_EQ(hub->GadgetStateFor(true), nullptr);  // onlyGround by default
  hub->SetGadget(&wings);
  EXPECT_EQ(hub->GadgetStateFor(true), &glider);
  EXPECT_EQ(hub->GadgetStateFor(false), nullptr);
  // No state was made for this gadget, so the hub must answer null and not keep the state of the
  // wings.
  Gadget& other = MakeGadget(5, 1);
  hub->SetGadget(&other);
  EXPECT_EQ(hub->GetGadgetState(), nullptr);
}

// --- shots ---

TEST_F(GadgetStatesTest, ShotsHomeOnTheNearestEnemyAndTheModelTurnsToIt) {
  Gadget& gadget = MakeGadget(5, 2);
  WebShoot& s = ShotState<WebShoot>("web", gadget, "GadgetWebShoot");
  // The near enemy is 6 away along x and the far one 9 away along z, so picking the nearest also
  // forces the model to turn sideways.
  RecordingEnemy& near = Enemy("near", {6, 0, 0});
  Enemy("far", {0, 0, 9});
  Step();
  Enter(s);
  EXPECT_EQ(s.target.Get(), &near);
  ASSERT_TRUE(StepUntilShots(2));
  for (Projectiles* shot : Shots("TestShot")) EXPECT_TRUE(shot->following());
  // The model faces the enemy on the flat after the 0.2 s turn.
  const eng::Vec3 facing = modelNode->forward();
  // The enemy lies straight along x, so a finished turn gives a forward of (1, 0, 0).
  EXPECT_NEAR(facing.x, 1, 1e-3f);
  EXPECT_NEAR(facing.y, 0, 1e-3f);
  // Each hit adds one entry to kinds, so a size of 2 means that both shots arrived.
  ASSERT_TRUE(RunUntil([&] { return near.kinds.size() == 2; }, 100));
  EXPECT_EQ(near.kinds[0], KnockBackType::Webbed);
}

TEST_F(GadgetStatesTest, WithoutATargetShotsFlyStraightAlongTheModel) {
  Gadget& gadget = MakeGadget(5, 2);
  ShockBlast& s = ShotState<ShockBlast>("shock", gadget, "GadgetShockBlast");
  // A yaw of 90 degrees turns forward from z to x. A shot along x therefore follows the model and
  // not the world's forward, and not the enemy at z 30 either.
  modelNode->SetRotation(eng::Quat::Euler(0, 90, 0));
  Enemy("outOfRange", {0, 0, 30});
  Step();
  Enter(s);
  EXPECT_EQ(s.target.Get(), nullptr);
  ASSERT_TRUE(StepUntilShots(1));
  Projectiles* shot = Shots("TestShot").at(0);
  EXPECT_FALSE(shot->following());
  EXPECT_NEAR(shot->direction().x, 1, 1e-4f);
  EXPECT_NEAR(shot->direction().z, 0, 1e-4f);
}

// web picks the state. looksAlongModel tells whether the new shot takes the model's rotation or
// keeps the world's forward, which is where the two states differ.
struct SpawnCase {
  bool web;
  bool looksAlongModel;
};

class ShotSpawnTest : public GadgetStatesTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(ShotSpawnTest, ShotIsSpawnedAtTheHandWithItsMembersRotation) {
  Gadget& gadget = MakeGadget(5, 2);
  // The cast gives both branches the common base as their type, so the reference binds to the
  // state itself and not to a copy.
  ShotGadgetState& s =
      GetParam().web
          ? static_cast<ShotGadgetState&>(ShotState<WebShoot>("web", gadget, "GadgetWebShoot"))
          : ShotState<ShockBlast>("shock", gadget, "GadgetShockBlast");
  modelNode->SetRotation(eng::Quat::Euler(0, 90, 0));
  Enter(s);
  // Called directly instead of waiting for the clip. No step runs before the checks, so they see
  // the shot where it was spawned, before it has flown.
  s.Shoot(true);
  std::vector<eng::GameObject*> spawned = Named("TestShot");
  ASSERT_EQ(spawned.size(), 1u);
  const eng::Transform& t = spawned[0]->transform();
  EXPECT_NEAR(eng::Vec3::Distance(t.position(), leftHand->position()), 0, 1e-4f)
      << t.position().x << "," << t.position().y << "," << t.position().z << " hand "
      << leftHand->position().x << "," << leftHand->position().y << "," << leftHand->position().z;
  const eng::Vec3 expected = GetParam().looksAlongModel ? eng::Vec3{1, 0, 0} : eng::Vec3::forward;
  EXPECT_NEAR(eng::Vec3::Distance(t.forward(), expected), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Members, ShotSpawnTest,
                         ::testing::Values(SpawnCase{true, true}, SpawnCase{false, false}));

TEST_F(GadgetStatesTest, HomingShotFliesStraightOnWhenItsTargetIsDestroyed) {
  Gadget& gadget = MakeGadget(5, 2);
  WebShoot& s = ShotState<WebShoot>("web", gadget, "GadgetWebShoot");
  RecordingEnemy& enemy = Enemy("enemy", {0, 0, 10});
  Step();
  Enter(s);
  ASSERT_TRUE(StepUntilShots(1));
  Projectiles* shot = Shots("TestShot").at(0);
  // Keeps hold of the shot across the steps below, so that the test can tell whether it outlived
  // its target.
  const eng::Ref<Projectiles> held = shot;
  world().Destroy(enemy.gameObject());
  // The heading is read only after this step, once the world has dealt with the destroyed enemy.
  // The five steps that follow must not bend it.
  Step();
  const eng::Vec3 heading = shot->direction();
  Step(5);
  ASSERT_TRUE(held);
  EXPECT_FALSE(held->removed());
  EXPECT_NEAR(eng::Vec3::Distance(held->direction(), heading), 0, 1e-5f);
}

// --- chaining and the clip's end ---

TEST_F(GadgetStatesTest, GadgetInputChainsOnlyAfterCanComboAndSpendsACharge) {
  // Three charges pay for the entry and two chained shots: 3 to 2, then 1, then 0.
  Gadget& gadget = MakeGadget(5, 3);
  WebShoot& s = ShotState<WebShoot>("web", gadget, "GadgetWebShoot");
  hub->SetGadget(&gadget);
  Enter(s);
  input->gadget = true;  // held from the start: not yet a chained shot
  ASSERT_TRUE(RunUntil([&] { return s.clipState().normalizedTime() > 0.5f; }, 100));
  // Past half of the clip with the button held, only the entry has been paid for.
  EXPECT_FLOAT_EQ(gadget.currentCharge(), 2);
  ASSERT_TRUE(RunUntil([&] { return gadget.currentCharge() < 2; }, 20));
  EXPECT_FALSE(s.canCombo);  // re-entered: the window closed again
  // A time near zero shows that the clip started over, although the state is the same one.
  EXPECT_LT(s.clipState().normalizedTime(), 0.1f);
  EXPECT_EQ(fsm->GetCurrentState(), &s);
  ASSERT_TRUE(RunUntil([&] { return gadget.currentCharge() < 1; }, 100));
  // The loop stops on the very step that spent the last charge, so the cooldown is still at its
  // full 5 s.
  EXPECT_FLOAT_EQ(gadget.currentCooldown(), 5);
  EXPECT_EQ(gadgetUses, 3);
}

TEST_F(GadgetStatesTest, GadgetInputInTheWindowWithNoGadgetSelectedStaysInTheClip) {
  Gadget& gadget = MakeGadget(5, 3);
  WebShoot& s = ShotState<WebShoot>("web", gadget, "GadgetWebShoot");
  // Without a selected gadget the hub has no state to chain into. The entry's own charge, 3 to 2,
  // is then the only one spent.
  hub->SetGadget(nullptr);
  Enter(s);
  input->gadget = true;
  ASSERT_TRUE(RunUntil([&] { return s.canCombo; }, 100));
  // Gives the state further frames with both the window open and the button down.
  Step(2);
  EXPECT_EQ(fsm->GetCurrentState(), &s);
  EXPECT_FLOAT_EQ(gadget.currentCharge(), 2);
}

TEST_F(GadgetStatesTest, ClipEndHandsOverToTheCombatIdle) {
  Gadget& gadget = MakeGadget(5, 1);
  ShockBlast& s = ShotState<ShockBlast>("shock", gadget, "GadgetShockBlast");
  Enter(s);
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() == idle; }, 100));
  EXPECT_GE(s.elapsedTime, 0.85f);
  // Leaving through the end of the clip must close the chaining window too, or it would still be
  // open at the next entry.
  EXPECT_FALSE(s.canCombo);
}

TEST_F(GadgetStatesTest, LeftEarlyTheStateNeitherShootsNorFinishesItsTurn) {
  Gadget& gadget = MakeGadget(5, 1);
  WebShoot& s = ShotState<WebShoot>("web", gadget, "GadgetWebShoot");
  Enemy("enemy", {6, 0, 0});
  Step();
  Enter(s);
  // Two steps are 0.04 s of the 0.2 s turn, so the model is caught partway towards the enemy and
  // no shot has been fired.
  Step(2);
  fsm->ChangeState(idle);
  const eng::Vec3 facing = modelNode->forward();
  // 60 steps are 1.2 s, far longer than the rest of the turn, so a turn left running would show.
  Step(60);
  EXPECT_TRUE(Named("TestShot").empty());
  EXPECT_NEAR(eng::Vec3::Distance(modelNode->forward(), facing), 0, 1e-5f);
}

}  // namespace
}  // namespace game::test
