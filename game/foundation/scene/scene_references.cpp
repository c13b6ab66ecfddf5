/*
 * Answers lookups of scene-wide objects from the one registry that holds the world's instance
 * slot. Awake claims the slot and OnDestroy gives it up, so the shortcuts ask for the registry
 * afresh on each call and return null when there is none. The skin bonuses go further:
 * FindLivePlayer reaches the hero through the spawner, and the two bonus functions read the worn
 * skin from that hero.
 */
#include "game/foundation/scene/scene_references.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/city/route/route.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/combo_box.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "sdk/core/console/sdk_debugger.h"

namespace game {

void SceneReferences::Awake() {
  eng::Time::SetTargetFrameRate(world(), 60);
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<SceneReferences>(world()).KeepFirst(*this)) {
    // Destroys the whole object, not just this component, so whatever else sits on the copy's
    // object goes too.
    world().Destroy(gameObject());
    return;
  }
}

void SceneReferences::Update() {
  // Developer shortcut (the desktop passes the key only with --dev): the debugger console.
  if (world().input().GetKeyDown(eng::Key::L)) {
    eng::Log::Error("1111");
    quarlo::SdkDebugger::Show(world());
  }
}

void SceneReferences::OnDestroy() { eng::ReleaseInstance(world(), *this); }

UserData* SceneUserData(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->userData.Get() : nullptr;
}

GameConfig* SceneGameConfig(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->gameConfig.Get() : nullptr;
}

SceneUIManager* SceneUI(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->sceneUIManager.Get() : nullptr;
}

AchievementObserver* SceneAchievements(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->achievementObserver.Get() : nullptr;
}

IGadgetResearch* SceneGadgetResearch(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->gadgetResearchManager.Get() : nullptr;
}

// Null has three causes: no registry, no spawner wired, or a spawner without a live hero. The last
// comes and goes during play, so ask again rather than keep the pointer.
ILivePlayer* FindLivePlayer(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  if (!refs) return nullptr;
  IPlayerSource* source = refs->playerSpawner.Get();
  return source ? source->LivePlayer() : nullptr;
}

int SelectedEnergyBonus(const eng::World& world) {
  const ILivePlayer* player = FindLivePlayer(world);
  const Skin* skin = player ? player->SelectedSkin() : nullptr;
  return skin ? skin->energyBonus : 0;
}

float SelectedCooldownDivisor(const eng::World& world) {
  const ILivePlayer* player = FindLivePlayer(world);
  const Skin* skin = player ? player->SelectedSkin() : nullptr;
  // A null skin is passed on as it is; CooldownDivisor turns it into 1, which leaves a cooldown
  // unchanged.
  return CooldownDivisor(skin);
}

}  // namespace game

SF_REGISTER(game::SceneReferences, "Game.SceneReferences", SF_BASES(eng::Component));
