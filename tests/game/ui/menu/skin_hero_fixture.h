#pragma once
// A hero with four models, one per skin, on the shared player rig: his running state counts as
// locomotion (skins change there) and his glide does not (a forced change respawns him first).
// Around him the scene the skins screen and the rental reach: the registry, the save data, a UI
// shell and scripted ads.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/assets/skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_model.h"
#include "game/player/player/player_respawner.h"
#include "game/player/states/locomotion.h"
#include "tests/game/player_rig/player_rig.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace game::test {

class SkinTestRunning : public Journaled<Locomotion> {
  SF_TYPE(SkinTestRunning)
};

// The spawner as the skins see it: it hands out the hero and puts him back on his feet.
class SkinTestSpawner : public eng::Component, public IPlayerSource, public IPlayerRespawner {
  SF_TYPE(SkinTestSpawner)
 public:
  void RespawnPlayer(eng::Transform& at, bool withEffect) override {
    (void)at;
    (void)withEffect;
    ++respawns;
    if (machine && running) machine->ChangeState(running);
  }
  ILivePlayer* LivePlayer() override { return hero; }

  PlayerManager* hero = nullptr;
  StateMachineController* machine = nullptr;
  PlayerStateBase* running = nullptr;
  int respawns = 0;
};

class SkinHeroFixture : public PlayerRigFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  Skin& SkinOf(int model) { return *skins[static_cast<std::size_t>(model)]; }
  int WornModel() const { return data->selectedModelIndex; }
  void Swing() { fsm->ChangeState(glide); }
  void Run() { fsm->ChangeState(running); }

  MenuAds ads;
  SceneReferences* refs = nullptr;
  TimeManager* time = nullptr;
  UserData* user = nullptr;
  SceneUIManager* shell = nullptr;
  eng::GameObject* canvas = nullptr;
  SkinTestSpawner* spawner = nullptr;
  PlayerData* data = nullptr;
  PlayerManager* pm = nullptr;
  SkinTestRunning* running = nullptr;
  std::vector<Skin*> skins;  // the shipped skins, in model order
};

}  // namespace game::test
