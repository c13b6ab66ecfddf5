/*
 * Builds the world that the traversal tests share: named layers, scene references, input, camera,
 * the hero's body and a state machine. Swing, climb, swim and water skate are the real states,
 * while their destinations are simple test states, so a test sees where the hero was sent without
 * that state acting on its own. The helpers add boxes, walls and water and put the hero into a
 * state at a given place.
 */
#include "tests/game/player_traversal/traversal_fixture.h"

#include "engine/core/layers.h"
#include "engine/physics/sphere_collider.h"
#include "game/city/water.h"

namespace game::test {

void TraversalFixture::SetUp() {
  // The layers get their names before anything else is built, because code can look them up by
  // name, as the swing test does with "Props".
  eng::Layers::Set(world(), kClimbableLayer, "Climbable");
  eng::Layers::Set(world(), 12, "Props");
  // Fixed frames of 0.02 s, 50 to the second; the tests' frame limits and time tolerances are
  // chosen with this in mind.
  SetFrameDelta(0.02f);
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  loopSkill = std::make_unique<Skill>();
  skateSkill = std::make_unique<Skill>();
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);  // the tests set the flags themselves
  eng::GameObject& camera = CreateObject("camera");
  view = &camera.transform();  // looks along +z
  body = &BuildShippedHero();
  root->SetLayer(8);
  data = &root->AddComponent<PlayerData>();
  data->playerHeight = ShippedPlayerHeight();
  // Bit 0 is layer 0. Ground and climbable surfaces have separate bits, so a wall made by Wall
  // does not count as ground.
  data->groundLayer = eng::LayerMask(1u);
  data->climbableLayer = eng::LayerMask(1u << kClimbableLayer);
  // The camera's transform is also the hero's orientation, so turning view changes where the stick
  // leads.
  data->orientation = view;
  fsm->playerData = data;
  fsm->waterSkateSkillData = skateSkill.get();
  fall = &AddState<TestState>("fall");
  land = &AddState<TestState>("land");
  jumpHigh = &AddState<TestState>("jumpHigh");
  jumpFromSwingLow = &AddState<TestState>("jumpFromSwingLow");
  jumpFromSwing = &AddState<TakingJump>("jumpFromSwing");
  jumpFromClimb = &AddState<TakingJump>("jumpFromClimb");
  wallJump = &AddState<TakingJump>("wallJump");
  swing = &RealState<Swing>("swing");
  swing->gravity = 30;
  // Loading from data refuses an empty list, but a state built in code bypasses that check, so one
  // start clip is added by hand.
  swing->swingStartAnimations.items.resize(1);
  swing->swingStartAnimations.items[0].desiredJump = {2, 3};
  climb = &RealState<Climb>("climb");
  climb->moveSpeed = 20;
  swim = &RealState<Swimming>("swimming");
  swim->swimSpeed = 6;
  skate = &RealState<WaterSkate>("waterSkating");
  skate->moveSpeed = 10;
  // The casts give the list one element type; the four pointers have different classes and would
  // not deduce to a common one.
  for (PlayerStateBase* s :
       {static_cast<PlayerStateBase*>(swing), static_cast<PlayerStateBase*>(climb),
        static_cast<PlayerStateBase*>(swim), static_cast<PlayerStateBase*>(skate)}) {
    s->rb = body;
  }
  states->fall = fall;
  states->land = land;
  states->jumpHigh = jumpHigh;
  states->jumpFromSwingLow = jumpFromSwingLow;
  states->jumpFromSwing = jumpFromSwing;
  states->jumpFromClimb = jumpFromClimb;
  states->wallJump = wallJump;
  states->swing = swing;
  states->climb = climb;
  states->swimming = swim;
  states->waterSkating = skate;
  // Assigned directly and not through ChangeState, so no enter or exit runs during the setup.
  fsm->currentState = fall;
}

void TraversalFixture::TearDown() { PlayerRigFixture::TearDown(); }

eng::GameObject& TraversalFixture::Box(const eng::Vec3& center, const eng::Vec3& size) {
  eng::GameObject& o = CreateObject("box");
  o.transform().SetPosition(center);
  o.AddComponent<eng::BoxCollider>().SetSize(size);
  return o;
}

eng::GameObject& TraversalFixture::Wall(const eng::Vec3& center, const eng::Vec3& size) {
  eng::GameObject& o = Box(center, size);
  o.SetLayer(kClimbableLayer);
  return o;
}

eng::Collider& TraversalFixture::WaterVolume(const eng::Vec3& center, const eng::Vec3& size) {
  eng::GameObject& o = CreateObject("water");
  o.transform().SetPosition(center);
  auto& box = o.AddComponent<eng::BoxCollider>();
  box.SetSize(size);
  // A trigger lets the hero pass into the water instead of standing on it. The collider is
  // returned so that a test can hand it to OnTriggerEnter itself.
  box.SetIsTrigger(true);
  o.AddComponent<Water>();
  return box;
}

void TraversalFixture::PlaceHero(const eng::Vec3& at, PlayerStateBase* state) {
  // Position and velocity are set before the state change, because a state may read them on entry:
  // the swing picks its anchor from the height. A test that wants a starting speed sets it after
  // this call.
  body->SetPosition(at);
  body->SetVelocity({});
  fsm->ChangeState(state);
}

void TraversalFixture::Swinging(const eng::Vec3& at) { PlaceHero(at, swing); }

}  // namespace game::test

SF_REGISTER(game::test::TakingJump, "Test.TakingJump", SF_BASES(game::PlayerStateBase));
