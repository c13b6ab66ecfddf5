/*
 * Assembles the scene, the hero and the combat parts for the skill tests, then gives the tests two
 * helpers for stepping and for reading the props switch. Layers, clips and scene services come
 * first, the hero next, and the cross links between controller, managers and hub after that. One
 * frame is run at the end, so a test starts from a hero already idling.
 */
#include "tests/game/player_skills/skills_fixture.h"

#include "engine/core/layers.h"
#include "engine/physics/physics.h"

namespace game::test {

void SkillsFixture::SetUp() {
  eng::Layers::Set(world(), kPlayerLayer, "Player");
  eng::Layers::Set(world(), kEnemyLayer, "Enemy");
  eng::Layers::Set(world(), kPropsLayer, "Props");
  // Fixes the frame at 0.02 s, so 50 steps make one second and frame limits in the tests translate
  // directly to time.
  SetFrameDelta(0.02f);
  clips = LoadShippedClips("player/skills_clips.json", "SkillsClips");
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  timeManager = &scene.AddComponent<TimeManager>();
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);  // flags stay as the test sets them

  // This call fills root, fsm, states, health and the journaled states, so nothing below may move
  // above it.
  body = &BuildShippedHero();
  root->SetLayer(kPlayerLayer);
  root->transform().SetPosition({0, 1, 0});
  data = &root->AddComponent<PlayerData>();
  fsm->playerData = data;
  eng::GameObject& model = CreateObject("model", root);
  modelNode = &model.transform();
  fsm->modelTransform = modelNode;
  player = &root->AddComponent<eng::AnimationPlayer>();
  player->SetClips(clips.get());
  player->SetAnimator(&model.AddComponent<eng::Animator>());
  fsm->animPlayer = player;
  manager = &root->AddComponent<PlayerManager>();
  manager->overrideDamage = 10;
  manager->overrideHealth = 100;
  manager->fsm = fsm;
  fsm->playerManager = manager;
  hub = &root->AddComponent<CombatManager>();
  focus = &root->AddComponent<SkillManager>();
  finder = &root->AddComponent<CombatTargetFinder>();
  // Hub and finder point at each other, so both must exist before either link is set.
  finder->combatManager = hub;
  hub->targetFinder = finder;
  hub->enemyLayer = eng::LayerMask(1u << kEnemyLayer);
  hub->idleState = idle;
  hub->idleStateLow = idle;
  dodge = &AddState<TestState>("dodge");
  // The three directions share one state; a test can tell that a dodge happened but not which way.
  hub->dodgeLeft = dodge;
  hub->dodgeRight = dodge;
  hub->dodgeBack = dodge;
  fsm->combatManager = hub;
  land = &AddState<TestState>("land");
  jump = &AddState<TestState>("jump");
  swing = &AddState<TestState>("swing");
  climb = &AddState<TestState>("climb");
  diveSlingShot = &AddState<TestState>("diveSlingShot");
  states->land = land;
  states->jump = jump;
  states->swing = swing;
  states->climb = climb;
  states->diveSlingShot = diveSlingShot;
  // Assigned directly instead of through ChangeState, so this line does not itself enter idle.
  fsm->currentState = idle;
  Step();
}

void SkillsFixture::TearDown() {
  // Undone before the base tears down, while the world is still there, in case a test ended in
  // mid-flight.
  eng::Physics::IgnoreLayerCollision(world(), kPlayerLayer, kPropsLayer, false);
  CombatRigFixture::TearDown();
}

bool SkillsFixture::StepUntilLeft(const PlayerStateBase& state, int maxFrames) {
  // A state that is already gone costs no step and gives true; the last step is still checked
  // after the loop.
  for (int i = 0; i < maxFrames && fsm->GetCurrentState() == &state; ++i) Step();
  return fsm->GetCurrentState() != &state;
}

bool SkillsFixture::PropsIgnored() const {
  return eng::Physics::GetIgnoreLayerCollision(world(), kPlayerLayer, kPropsLayer);
}

}  // namespace game::test
