#include "tests/game/player_skills/skills_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

namespace game::test {

namespace {

std::unique_ptr<eng::ClipTable> LoadShippedClips() {
  const std::string path =
      std::string(SF_TEST_SOURCE_DIR) + "/data/assets/player/skills_clips.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  const nlohmann::json asset = nlohmann::json::parse(in);
  auto table = std::make_unique<eng::ClipTable>();
  eng::LoadContext ctx(path, "asset \"SkillsClips\"");
  eng::ReadFieldsFromJson(*table, asset.at("fields"), ctx);
  table->OnLoaded();
  return table;
}

}  // namespace

void SkillsFixture::SetUp() {
  eng::Layers::Set(kPlayerLayer, "Player");
  eng::Layers::Set(kEnemyLayer, "Enemy");
  eng::Layers::Set(kPropsLayer, "Props");
  SetFrameDelta(0.02f);
  clips = LoadShippedClips();
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  refs->userData = save;
  timeManager = &scene.AddComponent<TimeManager>();
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);  // flags stay as the test sets them

  BuildHero();
  root->SetLayer(kPlayerLayer);
  root->transform().SetPosition({0, 1, 0});
  body = &root->AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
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
  finder->combatManager = hub;
  hub->targetFinder = finder;
  hub->enemyLayer = eng::LayerMask(1u << kEnemyLayer);
  hub->idleState = idle;
  hub->idleStateLow = idle;
  dodge = &AddState<TestState>("dodge");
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
  fsm->currentState = idle;
  Step();
}

void SkillsFixture::TearDown() {
  eng::Physics::IgnoreLayerCollision(kPlayerLayer, kPropsLayer, false);
  PlayerRigFixture::TearDown();
  eng::Layers::Reset();
}

SkillTarget& SkillsFixture::Enemy(const std::string& name, const eng::Vec3& at) {
  eng::GameObject& o = CreateObject(name);
  o.SetLayer(kEnemyLayer);
  o.transform().SetPosition(at);
  o.AddComponent<Health>();
  SkillTarget& e = o.AddComponent<SkillTarget>();
  e.overrideHealth = 1000;
  e.groupID = 1;
  o.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
  return e;
}

HitBox& SkillsFixture::Boxes(PlayerStateBase& state, const eng::Vec3& centre,
                             const eng::Vec3& size) {
  eng::GameObject& node = CreateObject("box", &state.gameObject());
  node.transform().SetPosition(centre);
  node.transform().SetLocalScale(size);
  HitBox* box = state.GetComponentInChildren<HitBox>(true);
  if (!box) box = &node.AddComponent<HitBox>();
  box->hitBoxes.emplace_back(&node.transform());
  return *box;
}

void SkillsFixture::Enter(PlayerStateBase& state) {
  if (fsm->GetCurrentState() != idle) fsm->ChangeState(idle);
  fsm->ChangeState(&state);
  journal.clear();
}

bool SkillsFixture::StepUntilLeft(const PlayerStateBase& state, int maxFrames) {
  for (int i = 0; i < maxFrames && fsm->GetCurrentState() == &state; ++i) Step();
  return fsm->GetCurrentState() != &state;
}

bool SkillsFixture::PropsIgnored() const {
  return eng::Physics::GetIgnoreLayerCollision(kPlayerLayer, kPropsLayer);
}

}  // namespace game::test

SF_REGISTER(game::test::SkillTarget, "Test.SkillTarget", SF_BASES(game::EnemyBase));
