/*
 * Checks which state each ground state hands over to for a given set of buttons, and thereby the
 * order in which its rules are tried. A case places the hero, enters the state, sets the buttons
 * and runs one update, after which the current state is compared with the expected one. The main
 * table covers idle, walk and stop side by side, and the later tests change the hub or add the
 * trick, gadget and slingshot inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/player_ground/ground_fixture.h"

namespace game::test {
namespace {

// Which state each ground state hands over to when these buttons are down in one frame.
struct RuleCase {
  const char* what;
  bool jump, swing, attack, special, dodge, throwSpin, moved, grounded;
  TestState* GroundFixture::*idleGoes;  // null: stays
  TestState* GroundFixture::*walkGoes;
  TestState* GroundFixture::*stopGoes;
};

class GroundRulesTest : public GroundFixture {
 protected:
  // Runs one frame of the state's rules with the buttons of c; returns the state now current.
  PlayerStateBase* RunOnce(GroundState& state, const RuleCase& c) {
    // Standing height is 1 above the floor at 0. At 40 the floor is out of reach of the ground
    // probe, so the state takes the hero to be airborne.
    PlaceHero(c.grounded ? eng::Vec3{0, 1, 0} : eng::Vec3{0, 40, 0});
    Enter(state);
    PressAll(c.jump, c.swing, c.attack, c.special, c.dodge, c.throwSpin, c.moved);
    // The update is called by hand and the world is not stepped, so one pass of the rules decides
    // the result.
    state.UpdateState();
    return fsm->GetCurrentState();
  }
  void Expect(GroundState& state, TestState* GroundFixture::*goes, const RuleCase& c,
              const char* who) {
    PlayerStateBase* now = RunOnce(state, c);
    // A null member pointer means no handover, so the state under test itself is expected.
    PlayerStateBase* expected = goes ? static_cast<PlayerStateBase*>(this->*goes) : &state;
    EXPECT_EQ(now, expected) << who << ": " << c.what << " gave "
                             << (now ? now->gameObject().name() : std::string("none"));
  }
};

// The three states do not share one order. With everything pressed, idle and walk jump but stop
// walks, because moving comes first there. Special beats dodge from idle and stop, while walk
// dodges. An attack in the air gives way to the fall except from stop, which starts the combo. A
// swing this low ends in the plain jump.
TEST_F(GroundRulesTest, FirstApplicableButtonWins) {
  Floor(0);
  Step();
  using F = GroundFixture;
  const RuleCase cases[] = {
      // what                 jump  swing attk  spec  dodge spin  moved ground idle  walk  stop
      {"everything", true, true, true, true, true, true, true, true, &F::jump, &F::jump, &F::walk},
      {"jump alone", true, false, false, false, false, false, false, true, &F::jump, &F::jump,
       &F::jump},
      {"jump while running off a ledge", true, false, false, false, false, false, true, false,
       &F::jump, &F::jump, &F::walk},
      {"swing and attack", false, true, true, false, false, false, false, true, &F::jump, &F::jump,
       &F::jump},
      {"airborne attack", false, false, true, false, false, false, false, false, &F::fall, &F::fall,
       &F::combo},
      {"all four moves", false, false, true, true, true, true, false, true, &F::combo, &F::combo,
       &F::combo},
      {"spin, special, dodge", false, false, false, true, true, true, false, true, &F::throwSpin,
       &F::throwSpin, &F::throwSpin},
      {"special and dodge", false, false, false, true, true, false, false, true, &F::special,
       &F::dodge, &F::special},
      {"dodge while moving", false, false, false, false, true, false, true, true, &F::dodge,
       &F::dodge, &F::walk},
      {"moving", false, false, false, false, false, false, true, true, &F::walk, nullptr, &F::walk},
      {"nothing", false, false, false, false, false, false, false, true, nullptr, nullptr, nullptr},
  };
  for (const RuleCase& c : cases) {
    Expect(*ground_idle, c.idleGoes, c, "idle");
    Expect(*ground_walk, c.walkGoes, c, "walk");
    Expect(*ground_stop, c.stopGoes, c, "stop");
  }
}

TEST_F(GroundRulesTest, WithoutAHubTheCombatButtonsAreSkipped) {
  Floor(0);
  // With no hub there is nothing to hand a combat move to, so the rules must go past those buttons
  // to the ones that follow.
  fsm->combatManager = nullptr;
  Step();
  // RunOnce reads only the buttons and the grounded flag, so the three expected states can stay
  // null here.
  const RuleCase c{"moves then walk", false,   false,  true, true, true, true, true, true,
                   nullptr,           nullptr, nullptr};
  EXPECT_EQ(RunOnce(*ground_idle, c), walk);
  EXPECT_EQ(RunOnce(*ground_walk, c), ground_walk);
  EXPECT_EQ(RunOnce(*ground_stop, c), walk);
  const RuleCase still{"moves only", false, false, true,    true,    true,
                       true,         false, true,  nullptr, nullptr, nullptr};
  // With the movement input gone as well, no rule applies and the state stays.
  EXPECT_EQ(RunOnce(*ground_idle, still), ground_idle);
  EXPECT_EQ(RunOnce(*ground_stop, still), ground_stop);
}

TEST_F(GroundRulesTest, SpecialWithoutASkillEndsInWalking) {
  Floor(0);
  // The hub now has no state to offer for the button. Idle and stop then go to walking, although
  // the case has no movement input.
  hub->special = nullptr;
  Step();
  const RuleCase c{"special", false, false, false,   true,    false,
                   false,     false, true,  nullptr, nullptr, nullptr};
  EXPECT_EQ(RunOnce(*ground_idle, c), walk);
  EXPECT_EQ(RunOnce(*ground_stop, c), walk);
}

TEST_F(GroundRulesTest, AttackStartsAFreshCombo) {
  Floor(0);
  Step();
  const RuleCase c{"attack", false, false, true,    false,   false,
                   false,    false, true,  nullptr, nullptr, nullptr};
  RunOnce(*ground_idle, c);
  RunOnce(*ground_walk, c);
  // One combo begun per handover, from idle and from walk. The second attack must not carry on the
  // first one's combo.
  EXPECT_EQ(hub->combosBegun, 2);
}

TEST_F(GroundRulesTest, TrickAndJumpTogetherEndInTheJump) {
  Floor(0);
  Step();
  Enter(*ground_idle);
  PressAll(true, false, false, false, false, false, false);
  input->trick = true;
  ground_idle->UpdateState();
  EXPECT_EQ(fsm->GetCurrentState(), jump);
  // Both handovers happen within a single update: the trick is entered first, then left again for
  // the jump. Checking the final state alone would not show this.
  EXPECT_EQ(journal, (Journal{"groundTrick.enter", "groundTrick.exit", "jump.enter"}));
}

TEST_F(GroundRulesTest, GadgetStartsBeforeTheTrick) {
  Floor(0);
  hub->gadget = gadget;
  Step();
  for (GroundState* s :
       {static_cast<GroundState*>(ground_idle), static_cast<GroundState*>(ground_stop)}) {
    Enter(*s);
    PressAll(false, false, false, false, false, false, false);
    input->gadget = true;
    // Both buttons are down, so reaching the gadget state shows that its rule is tried before the
    // trick's.
    input->trick = true;
    s->UpdateState();
    EXPECT_EQ(fsm->GetCurrentState(), gadget) << s->gameObject().name();
  }
  // A gadget that may not be used on the ground leaves the trick.
  hub->gadget = nullptr;
  // Gadget and trick are still pressed from the loop, so the missing gadget is the only thing that
  // changed.
  Enter(*ground_stop);
  ground_stop->UpdateState();
  EXPECT_EQ(fsm->GetCurrentState(), groundTrick);
  input->gadget = false;
  input->trick = false;
}

TEST_F(GroundRulesTest, DeveloperSlingshotKey) {
  Floor(0);
  Step();
  Enter(*ground_stop);
  PressAll(false, false, false, false, false, false, false);
  // Pressed after PressAll, which begins a new input frame, so that the key counts as going down
  // in the frame the update reads.
  world().input().KeyDown(eng::Key::Z);
  ground_stop->UpdateState();
  EXPECT_EQ(fsm->GetCurrentState(), slingShot);
  world().input().KeyUp(eng::Key::Z);
}

}  // namespace
}  // namespace game::test
