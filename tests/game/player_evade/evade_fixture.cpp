/*
 * Builds the hero on which the evade tests run: save data and time manager in the scene, then
 * body, model, animation player, player manager, combat hub and target finder on the root. The
 * parts are linked by hand through plain pointers, and a closing Step runs them once before the
 * test body begins.
 */
#include "tests/game/player_evade/evade_fixture.h"

#include "engine/core/layers.h"

namespace game::test {

void EvadeFixture::SetUp() {
  eng::Layers::Set(world(), kEnemyLayer, "Enemy");
  SetFrameDelta(0.02f);
  clips = LoadShippedClips("player/reaction_clips.json", "ReactionClips");
  counterSkill = std::make_unique<Skill>();
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  timeManager = &scene.AddComponent<TimeManager>();
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);  // flags stay as the test sets them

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
  // Fixed damage and health let the tests expect exact numbers, such as 100 health after strikes
  // that missed.
  manager->overrideDamage = 10;
  manager->overrideHealth = 100;
  manager->fsm = fsm;
  fsm->playerManager = manager;
  hub = &root->AddComponent<CombatManager>();
  finder = &root->AddComponent<CombatTargetFinder>();
  finder->combatManager = hub;
  hub->targetFinder = finder;
  hub->enemyLayer = eng::LayerMask(1u << kEnemyLayer);
  idleLow = &AddState<TestState>("idleLow");
  hub->idleState = idle;
  hub->idleStateLow = idleLow;
  fsm->combatManager = hub;
  fsm->currentState = idle;
  Step();
}

// The target has to be set first, because BeginAttack announces the strike to whomever the enemy
// is aiming at.
void EvadeFixture::Announce(EnemyBase& enemy) {
  enemy.SetTarget(manager);
  enemy.BeginAttack();
}

}  // namespace game::test
