#pragma once
// Creates the hero when the game scene starts: at the intro spot (the spawner's own pose) on the
// first launch, on a zip point near the next main mission when missions are on, else on a random
// spawn point; then announces it. It also puts the hero back on its feet after a death, an
// escape from the city's bounds or a forced model swap.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/foundation/components/player_spawn_notices.h"
#include "game/foundation/scene/live_player.h"
#include "game/player/player/damageble_so.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_respawner.h"

namespace game {

class IMissionSchedule;

class PlayerSpawner : public eng::Component,
                      public IPlayerSource,
                      public IPlayerRespawner,
                      public IPlayerSpawnNotices {
  SF_TYPE(PlayerSpawner)

  static constexpr const char* kFirstTimeKey = "FirstTime";
  static constexpr float kRingWidth = 30;  // metres; also the keep-out radius round the mission
  static constexpr int kRingCount = 100;
  static constexpr float kLift = 1;  // metres above a spawn point or zip point

  DamagebleSO* playerPrefab = nullptr;
  std::vector<eng::Ref<eng::Transform>> spawnPoints;
  eng::Ref<PlayerManager> player;
  eng::LayerMask zipPointLayer;
  eng::Event<PlayerManager&> playerSpawned;

  template <class V>
  void Fields(V& v) {
    v("playerPrefab", playerPrefab);
    v("spawnPoints", spawnPoints);
    v("zipPointLayer", zipPointLayer);
  }

  void Start() override;

  // To a random spawn point, standing, with input off: whoever asked for the respawn (the death
  // panel, the city's border) turns input back on when its own moment is over. False, changing
  // nothing, without a player or a spawn point.
  bool RespawnPlayer() override;
  void ReleaseRespawnInput() override;
  // To the node (1 up with applyOffset), standing; input is left as it is.
  void RespawnPlayer(eng::Transform& targetLocation, bool applyOffset) override;

  ILivePlayer* LivePlayer() override { return player.Get(); }
  eng::EventToken AddPlayerSpawned(std::function<void()> handler) override;
  void RemovePlayerSpawned(eng::EventToken token) override { playerSpawned.Remove(token); }

  // The zip point for a start near centre: one drawn from the nearest ring, kRingWidth wide, that
  // holds any beyond kRingWidth of the centre; null when none lies within kRingCount rings.
  eng::Collider* FindZipPointNear(const eng::Vec3& centre);

 private:
  void SpawnForIntro();
  // False when no player came of it (no next mission), so nothing is announced.
  bool SpawnNearMission(IMissionSchedule& missions);
  void SpawnAtRandomPoint();
  eng::Transform* RandomSpawnPoint();
  PlayerManager* Create(const eng::Vec3& position, const eng::Quat& rotation);
  StatesRef* States() const;
  void Enter(PlayerStateBase* state);

  std::vector<eng::Collider*> found_;
  std::vector<eng::Collider*> tooClose_;
  std::vector<eng::Collider*> candidates_;
};

// The hero of the world's game scene, through the scene registry's spawner; null before he is
// spawned.
PlayerManager* ScenePlayer(const eng::World& world);

}  // namespace game
