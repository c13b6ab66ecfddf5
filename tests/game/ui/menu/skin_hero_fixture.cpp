/*
 * Builds the world the skin tests run in: a cleared preference store, the scene registry, scripted
 * ads, a UI shell, the save data and a hero on the player rig. SetUp works from the outside in, so
 * the registry and the skins exist before the save data is switched on, and the hero's models are
 * made from those same skins. The spawner is created early but gets its state machine, running
 * state and hero once BuildHero has made them. One frame then runs, so a test starts with the hero
 * already in his running state.
 */
#include "tests/game/ui/menu/skin_hero_fixture.h"

#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/liveops/iaa_controller.h"
#include "sdk/core/services/service_locator.h"

namespace game::test {

void SkinHeroFixture::SetUp() {
  // The store is emptied before UserData exists, so ownership or cards written by an earlier test
  // cannot reach this one.
  eng::Prefs::DeleteAll(world());
  quarlo::ServiceLocator::ResetStatics(world());
  eng::Assets::SetDataDir(world(), SF_TEST_DATA_DIR);
  eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
  SetFrameDelta(0.02f);
  eng::GameObject& scene = CreateObject("SceneReferences");
  refs = &scene.AddComponent<SceneReferences>();
  refs->gameConfig = &scene.AddComponent<GameConfig>();
  time = &scene.AddComponent<TimeManager>();
  refs->achievementObserver = &scene.AddComponent<AchievementObserver>();
  spawner = &scene.AddComponent<SkinTestSpawner>();
  refs->playerSpawner = spawner;
  CreateObject("Ads").AddComponent<IAAController>();
  quarlo::IAdService::Register(world(), &ads);

  canvas = &CreateObject("HUD");
  canvas->AddComponent<eng::RectTransform>();
  canvas->AddComponent<eng::Canvas>();
  shell = &canvas->AddComponent<SceneUIManager>();
  refs->sceneUIManager = shell;

  for (const char* name : {"SkinClassic", "SkinStreet", "SkinStealth", "SkinIron"})
    skins.push_back(eng::Assets::Load<Skin>(world(), name));
  eng::GameObject& userObject = CreateObject("UserData");
  // Kept inactive until the level config, the skin list and the registry link are set, so whatever
  // runs on activation finds them filled in.
  userObject.SetActive(false);
  user = &userObject.AddComponent<UserData>();
  user->levelExpConfig = eng::Assets::Load<LevelExpConfig>(world(), "PlayerLevelExp");
  user->allSkins = skins;
  refs->userData = user;
  userObject.SetActive(true);

  BuildHero();
  running = &AddState<SkinTestRunning>("running");
  spawner->machine = fsm;
  spawner->running = running;
  fsm->modelTransform = &CreateObject("model", root).transform();
  data = &root->AddComponent<PlayerData>();
  // Model i wears skin i. SkinOf() and WornModel() rely on this shared order, so a worn index of 2
  // means skins[2].
  for (std::size_t i = 0; i < skins.size(); ++i) {
    eng::GameObject& m = CreateObject("model" + std::to_string(i), root);
    m.SetActive(false);
    PlayerModel& model = m.AddComponent<PlayerModel>();
    model.skinData = skins[i];
    model.headVFX = &CreateObject("head", &m);
    data->models.emplace_back(&model);
  }
  pm = &root->AddComponent<PlayerManager>();
  pm->fsm = fsm;
  pm->playerData = data;
  pm->baseHealth = 100;
  pm->healthLvlUp = 0;
  fsm->currentState = running;
  spawner->hero = pm;
  Step();
}

void SkinHeroFixture::TearDown() { PlayerRigFixture::TearDown(); }

}  // namespace game::test

SF_REGISTER(game::test::SkinTestRunning, "Test.SkinTestRunning", SF_BASES(game::Locomotion));
SF_REGISTER(game::test::SkinTestSpawner, "Test.SkinTestSpawner", SF_BASES(eng::Component));
