#pragma once
// A game scene as the save data sees it: the registry, configuration, UI shell pieces, the save
// data over the test assets, and a stand-in hero that can be spawned or not.
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/add_cell_effect.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class TestPlayer : public eng::Component, public IPlayerSource, public ILivePlayer {
  SF_TYPE(TestPlayer)
 public:
  bool spawned = false;
  const Skin* skin = nullptr;
  int healed = 0;

  ILivePlayer* LivePlayer() override { return spawned ? this : nullptr; }
  const Skin* SelectedSkin() const override { return skin; }
  void Heal(int amount) override { healed += amount; }
};

class FoundationFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll(world());
    eng::Assets::SetDataDir(world(), SF_TEST_SOURCE_DIR "/tests/game/foundation/data");
  }

  template <class T>
  T& Asset(const char* name) {
    T* asset = eng::Assets::Load<T>(world(), name);
    if (!asset) throw std::runtime_error(std::string("no test asset ") + name);
    return *asset;
  }

  // Builds the scene; the save data's start sequence runs at the end, as when the scene wakes.
  void BuildScene() {
    eng::GameObject& root = CreateObject("SceneReferences");
    refs = &root.AddComponent<SceneReferences>();
    config = &root.AddComponent<GameConfig>();
    hub = &root.AddComponent<AchievementObserver>();
    player = &root.AddComponent<TestPlayer>();
    eng::GameObject& shell = CreateObject("Shell");
    ui = &shell.AddComponent<SceneUIManager>();
    energyWidget = &CreateObject("EnergyUI", &shell);
    runoutPanel = &CreateObject("EnergyRunout", &shell);
    runoutPanel->SetActive(false);
    eng::GameObject& cellObject = CreateObject("AddCell", &shell);
    cellEffect = &cellObject.AddComponent<AddCellEffect>();
    cellObject.SetActive(false);
    ui->energyUI = energyWidget;
    ui->energyRunoutPanel = runoutPanel;
    ui->addCellEffect = cellEffect;

    userObject = &CreateObject("UserData");
    userObject->SetActive(false);
    user = &userObject->AddComponent<UserData>();
    user->allGadget = {&Asset<Gadget>("DroneGadget"), &Asset<Gadget>("BlastGadget")};
    user->allSkills = {&Asset<Skill>("SlamSkill"), &Asset<Skill>("SkateSkill")};
    user->allSkins = {&Asset<Skin>("ClassicSkin"), &Asset<Skin>("StealthSkin")};
    user->levelExpConfig = &Asset<LevelExpConfig>("Levels");
    refs->userData = user;
    refs->gameConfig = config;
    refs->sceneUIManager = ui;
    refs->achievementObserver = hub;
    refs->playerSpawner = player;
    userObject->SetActive(true);
  }

  // A restart: the scene goes, a new one loads from the same store.
  void Restart() {
    // The lists go over to the next copy before the old one is destroyed with its object.
    auto gadgets = user->allGadget;
    auto skills = user->allSkills;
    auto skins = user->allSkins;
    LevelExpConfig* levels = user->levelExpConfig;
    world().DestroyImmediate(*userObject);
    userObject = &CreateObject("UserData");
    userObject->SetActive(false);
    UserData& next = userObject->AddComponent<UserData>();
    next.allGadget = std::move(gadgets);
    next.allSkills = std::move(skills);
    next.allSkins = std::move(skins);
    next.levelExpConfig = levels;
    user = &next;
    refs->userData = user;
    userObject->SetActive(true);
  }

  SceneReferences* refs = nullptr;
  GameConfig* config = nullptr;
  AchievementObserver* hub = nullptr;
  TestPlayer* player = nullptr;
  SceneUIManager* ui = nullptr;
  eng::GameObject* energyWidget = nullptr;
  eng::GameObject* runoutPanel = nullptr;
  AddCellEffect* cellEffect = nullptr;
  eng::GameObject* userObject = nullptr;
  UserData* user = nullptr;
};

}  // namespace game::test
