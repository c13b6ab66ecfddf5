/*
 * Builds a small combat scene by hand instead of loading one. The shared managers come first, then
 * the hero with his combat components, which are pointed at each other before a single step runs
 * the whole set.
 */
#include "tests/game/player_combat/combat_fixture.h"

#include "engine/core/layers.h"

namespace game::test {

void CombatFixture::SetUp() {
  eng::Layers::Set(world(), kEnemyLayer, "Enemy");
  SetFrameDelta(0.02f);
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  timeManager = &scene.AddComponent<TimeManager>();
  comboBox = &CreateObject("comboBox").AddComponent<ComboBox>();
  refs->comboBox = comboBox;
  input = &CreateObject("input").AddComponent<InputManager>();
  // Switched off before the first step.
  input->SetEnabled(false);

  body = &BuildShippedHero();
  root->SetLayer(kPlayerLayer);
  root->transform().SetPosition({0, 1, 0});
  data = &root->AddComponent<PlayerData>();
  fsm->playerData = data;
  modelNode = &CreateObject("model", root).transform();
  fsm->modelTransform = modelNode;
  stats = &root->AddComponent<Damageble>();
  stats->overrideDamage = 10;
  stats->overrideHealth = 100;
  hub = &root->AddComponent<CombatManager>();
  focus = &root->AddComponent<SkillManager>();
  finder = &root->AddComponent<CombatTargetFinder>();
  finder->combatManager = hub;
  hub->targetFinder = finder;
  // A mask holds one bit per layer, so the layer number is shifted: layer 3 would give 8.
  hub->enemyLayer = eng::LayerMask(1u << kEnemyLayer);
  hub->idleState = idle;
  hub->idleStateLow = idle;
  fsm->combatManager = hub;
  // Set directly, so the step below already finds a current state.
  fsm->currentState = idle;
  Step();
}

}  // namespace game::test
