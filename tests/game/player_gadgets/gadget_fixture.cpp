/*
 * Builds the hero used by the gadget tests and offers helpers to create enemies and gadgets, enter
 * states and find spawned objects. SetUp writes two projectile templates to a data directory of
 * the test, loads the gadget clips, links scene and hero by hand and ends with a Step. Enemies,
 * skin and gadgets are plain objects with fixed values, so expected damage, health and charges can
 * be written as numbers.
 */
#include "tests/game/player_gadgets/gadget_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/data_set.h"
#include "engine/core/layers.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"

namespace game::test {

namespace {

// Reads the asset file directly, without loading any other data. A missing file throws with its
// path, and a missing "fields" entry makes at() throw, so a broken asset fails the test in SetUp
// instead of leaving an empty table.
std::unique_ptr<eng::ClipTable> LoadShippedClips() {
  const std::string path =
      std::string(SF_TEST_SOURCE_DIR) + "/data/assets/player/gadget_clips.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  const nlohmann::json asset = nlohmann::json::parse(in);
  auto table = std::make_unique<eng::ClipTable>();
  eng::DataSet data;  // nothing is loaded: the fields name no asset
  eng::LoadContext ctx(data, path, "asset \"GadgetClips\"");
  eng::ReadFieldsFromJson(*table, asset.at("fields"), ctx);
  // Runs after the fields are filled in, since the table can only prepare itself from values it
  // already has.
  table->OnLoaded(ctx);
  return table;
}

// Shots strike enemies only (layer 9); the capsule is slow, so it is still flying at release.
constexpr const char* kShot = R"({
  "name": "TestShot",
  "components": [ { "type": "Game.Projectiles",
                    "fields": { "damage": 5, "speed": 20, "lifeTime": 3,
                                "knockBackType": "Webbed", "targetLayers": 512 } } ]
})";
// At speed 4 the capsule has flown 2 m when the drone is released half a second later, and its
// lifetime of 3 s is far from over. The layer mask 512 is 1 << 9.
constexpr const char* kCapsule = R"({
  "name": "TestCapsule",
  "components": [ { "type": "Game.Projectiles",
                    "fields": { "damage": 1, "speed": 4, "lifeTime": 3, "targetLayers": 512 } } ]
})";

}  // namespace

void GadgetFixture::SetUp() {
  eng::Layers::Set(world(), kEnemyLayer, "Enemy");
  SetFrameDelta(0.02f);
  world().Service<eng::PhysicsSystem>();
  data.Write("templates/TestShot.json", kShot);
  data.Write("templates/TestCapsule.json", kCapsule);
  // Both templates are written before the directory is handed over, so references by the names
  // TestShot and TestCapsule can be resolved from it.
  eng::Templates::SetDataDir(world(), data.path());
  clips = LoadShippedClips();
  skin = std::make_unique<Skin>();

  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  refs->userData = &scene.AddComponent<UserData>();
  observer = &scene.AddComponent<AchievementObserver>();
  refs->achievementObserver = observer;
  observer->onPlayerUseGadget.Add([this] { ++gadgetUses; });
  HeroSource& source = scene.AddComponent<HeroSource>();
  refs->playerSpawner = &source;
  input = &CreateObject("input").AddComponent<InputManager>();
  input->SetEnabled(false);  // flags stay as the test sets them

  body = &BuildShippedHero();
  root->SetLayer(kPlayerLayer);
  root->transform().SetPosition({0, 1, 0});
  eng::GameObject& model = CreateObject("model", root);
  modelNode = &model.transform();
  fsm->modelTransform = modelNode;
  leftHand = &CreateObject("LeftHand", &model).transform();
  leftHand->SetLocalPosition({-0.4f, 1.2f, 0.2f});
  rightHand = &CreateObject("RightHand", &model).transform();
  rightHand->SetLocalPosition({0.4f, 1.2f, 0.2f});
  chest = &CreateObject("UpperChest", &model).transform();
  chest->SetLocalPosition({0, 1.4f, 0});
  shownModel = &model.AddComponent<PlayerModel>();
  // The model only gets a raw pointer; the fixture owns the skin and has to outlive its use.
  shownModel->skinData = skin.get();
  playerData = &root->AddComponent<PlayerData>();
  playerData->models.emplace_back(shownModel);
  playerData->selectedModel = shownModel;
  fsm->playerData = playerData;
  player = &root->AddComponent<eng::AnimationPlayer>();
  player->SetClips(clips.get());
  eng::Animator& rig = model.AddComponent<eng::Animator>();
  shownModel->animator = &rig;  // the player manager hands the shown model's rig to the player
  player->SetAnimator(&rig);
  fsm->animPlayer = player;
  manager = &root->AddComponent<PlayerManager>();
  manager->overrideDamage = 10;
  manager->overrideHealth = 100;
  manager->fsm = fsm;
  manager->playerData = playerData;
  fsm->playerManager = manager;
  // The hero source was added to the scene before the hero existed, so it can be given its hero
  // only here.
  source.hero = manager;
  hub = &root->AddComponent<CombatManager>();
  finder = &root->AddComponent<CombatTargetFinder>();
  finder->combatManager = hub;
  hub->targetFinder = finder;
  hub->enemyLayer = eng::LayerMask(1u << kEnemyLayer);
  hub->idleState = idle;
  hub->idleStateLow = idle;
  fsm->combatManager = hub;
  // Assigned directly instead of through ChangeState. Enter relies on idle being the resting state
  // from which a test starts.
  fsm->currentState = idle;
  Step();
}

void GadgetFixture::TearDown() { PlayerRigFixture::TearDown(); }

RecordingEnemy& GadgetFixture::Enemy(const std::string& name, const eng::Vec3& at) {
  eng::GameObject& o = CreateObject(name);
  o.SetLayer(kEnemyLayer);
  o.transform().SetPosition(at);
  o.AddComponent<Health>();
  RecordingEnemy& e = o.AddComponent<RecordingEnemy>();
  // Health and group are set before the caller's next Step. A thousand health keeps an enemy alive
  // through a whole series of shots.
  e.overrideHealth = 1000;
  e.groupID = 1;
  o.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
  return e;
}

Gadget& GadgetFixture::MakeGadget(float coolDown, int charges) {
  auto g = std::make_unique<Gadget>();
  g->coolDown = coolDown;
  g->charges = charges;
  // Each finished cooldown brings one charge back.
  for (int i = 0; i < charges; ++i) g->DecreseCooldown(world(), 1e6f);
  // The vector holds pointers, so references returned earlier stay valid when it grows.
  gadgets.push_back(std::move(g));
  return *gadgets.back();
}

void GadgetFixture::Enter(PlayerStateBase& state) {
  // Going through idle runs the exit of the state before, and makes entering the same state twice
  // in a row a real change.
  if (fsm->GetCurrentState() != idle) fsm->ChangeState(idle);
  fsm->ChangeState(&state);
  // Cleared last, so the journal holds only what happens after the entry, not the entry itself.
  journal.clear();
}

std::vector<eng::GameObject*> GadgetFixture::Named(const std::string& name) {
  std::vector<eng::GameObject*> found;
  // Looks at active scene roots only: an object with a parent or one switched off is not found.
  // Results keep the order of the roots.
  for (eng::GameObject* o : world().activeScene().roots()) {
    if (o->name() == name && o->activeInHierarchy()) found.push_back(o);
  }
  return found;
}

std::vector<Projectiles*> GadgetFixture::Shots(const std::string& name) {
  std::vector<Projectiles*> shots;
  for (eng::GameObject* o : Named(name)) {
    // A projectile can be marked as removed while its object is still active; such a one no longer
    // counts as a shot.
    if (Projectiles* p = o->GetComponent<Projectiles>(); p && !p->removed()) shots.push_back(p);
  }
  return shots;
}

}  // namespace game::test

SF_REGISTER(game::test::RecordingEnemy, "Test.GadgetRecordingEnemy", SF_BASES(game::EnemyBase));
SF_REGISTER(game::test::HeroSource, "Test.GadgetHeroSource", SF_BASES(eng::Component));
