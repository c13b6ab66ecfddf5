#include "tests/game/player_ground/ground_fixture.h"

namespace game::test {

void GroundFixture::SetUp() {
  eng::Layers::Set(world(), kClimbLayer, "Climbable");
  SetFrameDelta(0.02f);
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);  // the tests set the buttons themselves
  body = &BuildShippedHero();
  root->SetLayer(kPlayerLayer);  // off the ground layers, so the probes miss the hero himself
  data = &root->AddComponent<PlayerData>();
  data->climbableLayer = eng::LayerMask(1u << kClimbLayer);
  fsm->playerData = data;
  model = &CreateObject("model", root).transform();
  camera = &CreateObject("camera").transform();
  // The camera serves as the orientation, so turning it changes the direction the hero's moves
  // take.
  data->orientation = camera;
  data->playerHeight = ShippedPlayerHeight();
  data->groundLayer = eng::LayerMask(1u);
  hub = &root->AddComponent<FakeHub>();
  fsm->combatManager = hub;
  jump = &AddState<TestState>("jump");
  cornerJump = &AddState<TestState>("cornerJump");
  fall = &AddState<TestState>("fall");
  climb = &AddState<TestState>("climb");
  groundTrick = &AddState<TestState>("groundTrick");
  slingShot = &AddState<TestState>("slingShot");
  combo = &AddState<TestState>("combo");
  special = &AddState<TestState>("special");
  // Not handed to the hub here. A test that wants a usable gadget sets hub->gadget itself.
  gadget = &AddState<TestState>("gadget");
  throwSpin = &AddState<TestState>("throwSpin");
  dodge = &AddState<TestState>("dodge");
  states->jump = jump;
  states->cornerJump = cornerJump;
  states->fall = fall;
  states->climb = climb;
  states->groundTrick = groundTrick;
  states->slingShot = slingShot;
  hub->combo = combo;
  hub->special = special;
  hub->throwSpin = throwSpin;
  hub->dodge = dodge;
  ground_idle = &Ground<Idle>("groundIdle");
  ground_walk = &Ground<Walk>("groundWalk");
  ground_stop = &Ground<StopSprint>("groundStop");
  for (GroundState* s :
       {static_cast<GroundState*>(ground_idle), static_cast<GroundState*>(ground_walk),
        static_cast<GroundState*>(ground_stop)}) {
    s->orientation = camera;
  }
  states->stop = ground_stop;
  fsm->currentState = idle;
  Step();  // the controller starts and the floor (if any) is in the physics world
}

void GroundFixture::TearDown() { PlayerRigFixture::TearDown(); }

eng::GameObject& GroundFixture::Floor(float top, float half, float cx, float cz) {
  eng::GameObject& o = CreateObject("floor");
  // The box is 1 high, so its centre lies half a unit below the top: a top of 95 puts the centre
  // at 94.5.
  o.transform().SetPosition({cx, top - 0.5f, cz});
  o.AddComponent<eng::BoxCollider>().SetSize({2 * half, 1, 2 * half});
  return o;
}

void GroundFixture::Enter(PlayerStateBase& state) {
  // Going through idle makes the change a real exit and entry even when the wanted state is
  // already current. The journal is cleared last and holds only what happens afterwards.
  if (fsm->GetCurrentState() != idle) fsm->ChangeState(idle);
  fsm->ChangeState(&state);
  journal.clear();
}

void GroundFixture::PlaceHero(const eng::Vec3& at) {
  // Transform and body are both moved, so that neither pulls the hero back to the old place.
  root->transform().SetPosition(at);
  body->SetPosition(at);
}

void GroundFixture::PressAll(bool jumpDown, bool swingDown, bool attackDown, bool specialDown,
                             bool dodgeDown, bool throwSpinDown, bool moved) {
  // The trick and gadget buttons are left as they are, so a test that needs them sets them after
  // this call.
  input->jump = jumpDown;
  input->swing = swingDown;
  input->attack = attackDown;
  input->special = specialDown;
  input->dodge = dodgeDown;
  // A fresh press each case: a key held from an earlier one would not go down again.
  world().input().KeyUp(eng::Key::X);
  world().input().BeginFrame();
  if (throwSpinDown) world().input().KeyDown(eng::Key::X);
  input->move = moved ? eng::Vec2{1, 0} : eng::Vec2{};
}

}  // namespace game::test
