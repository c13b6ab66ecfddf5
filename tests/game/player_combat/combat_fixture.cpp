#include "tests/game/player_combat/combat_fixture.h"

#include "engine/core/layers.h"

namespace game::test {

void CombatFixture::SetUp() {
  eng::Layers::Set(kEnemyLayer, "Enemy");
  SetFrameDelta(0.02f);
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  timeManager = &scene.AddComponent<TimeManager>();
  comboBox = &CreateObject("comboBox").AddComponent<ComboBox>();
  refs->comboBox = comboBox;
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);

  BuildHero();
  root->transform().SetPosition({0, 1, 0});
  body = &root->AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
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
  hub->enemyLayer = eng::LayerMask(1u << kEnemyLayer);
  hub->idleState = idle;
  hub->idleStateLow = idle;
  fsm->combatManager = hub;
  fsm->currentState = idle;
  Step();
}

void CombatFixture::TearDown() {
  PlayerRigFixture::TearDown();
  eng::Layers::Reset();
}

EnemyBase& CombatFixture::Enemy(const std::string& name, const eng::Vec3& at, int group) {
  eng::GameObject& o = CreateObject(name);
  o.SetLayer(kEnemyLayer);
  o.transform().SetPosition(at);
  o.AddComponent<Health>();
  EnemyBase& e = o.AddComponent<EnemyBase>();
  e.overrideHealth = 100;
  e.groupID = group;
  o.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
  return e;
}

HitBox& CombatFixture::Boxes(PlayerStateBase& state, const eng::Vec3& centre,
                             const eng::Vec3& size) {
  eng::GameObject& node = CreateObject("box", &state.gameObject());
  node.transform().SetPosition(centre);
  node.transform().SetLocalScale(size);
  HitBox* box = state.GetComponentInChildren<HitBox>(true);
  if (!box) box = &node.AddComponent<HitBox>();
  box->hitBoxes.emplace_back(&node.transform());
  return *box;
}

void CombatFixture::Enter(PlayerStateBase& state) {
  if (fsm->GetCurrentState() != idle) fsm->ChangeState(idle);
  fsm->ChangeState(&state);
  journal.clear();
}

}  // namespace game::test
