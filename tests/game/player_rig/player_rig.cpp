#include "tests/game/player_rig/player_rig.h"

#include "engine/core/named_ops.h"

namespace game::test {

void PlayerRigFixture::BuildHero(bool withForwardDive) {
  root = &CreateObject("hero");
  health = &root->AddComponent<Health>();
  health->maxHealth = 100;
  health->health = 100;
  states = &root->AddComponent<StatesRef>();
  fsm = &root->AddComponent<StateMachineController>();
  fsm->stateRef = states;
  walk = &AddState<TestState>("walk");
  idle = &AddState<TestState>("idle");
  glide = &AddState<TestState>("glide");
  staggerLayered = &AddState<TestState>("staggerLayered");
  stagger = &AddState<TestHitState>("stagger");
  knockDown = &AddState<TestHitState>("knockDown");
  dead = &AddState<TestHitState>("dead");
  swimming = &AddState<TestWaterState>("swimming");
  waterSkating = &AddState<TestWaterState>("waterSkating");
  states->walk = walk;
  states->skitterIdle = idle;
  states->glide = glide;
  states->staggerLayered = staggerLayered;
  states->stagger = stagger;
  states->knockDown = knockDown;
  states->dead = dead;
  states->swimming = swimming;
  states->waterSkating = waterSkating;
  if (withForwardDive) {
    forwardDive = &AddState<TestState>("forwardDive");
    states->forwardDive = forwardDive;
  }
}

}  // namespace game::test

SF_REGISTER(game::test::TestState, "Test.HeroState", SF_BASES(game::PlayerStateBase));
SF_REGISTER(game::test::TestHitState, "Test.HeroHitState", SF_BASES(game::HitReactionState));
SF_REGISTER(game::test::TestWaterState, "Test.HeroWaterState", SF_BASES(game::WaterEntryState));
SF_OPERATIONS(game::test::TestState, eng::Component, eng::op("Ping", &game::test::TestState::Ping))
