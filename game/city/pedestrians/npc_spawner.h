#pragma once
// One sidewalk loop's pedestrians: while the player is near the spawner and the camera looks its
// way, a few borrowed from the pool walk the loop; 3 s after he has gone or looked away they are
// given back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/city/pedestrians/npc_controller.h"
#include "game/city/route/route.h"

namespace game {

class NPCSpawner : public eng::Component {
  SF_TYPE(NPCSpawner)

  static constexpr int kMostPerSpawner = 10;
  static constexpr float kViewAngle = 100;   // degrees either side of the camera's heading
  static constexpr float kDespawnDelay = 3;  // game seconds out of view
  static constexpr float kScatter = 2;       // metres around the node a pedestrian starts
  static constexpr float kMinWalkSpeed = 2.3f;
  static constexpr float kMaxWalkSpeed = 4;

  eng::Ref<Route> route;
  int npcCount = 5;
  float spawnDistance = 30;
  std::vector<eng::Ref<NPCController>> npcsList;
  eng::Ref<eng::Transform> player;
  bool isActive = false;
  float despawnTimer = 0;

  template <class V>
  void Fields(V& v) {
    v("route", route);
    v("npcCount", npcCount);
    v("spawnDistance", spawnDistance);
  }

  void Awake() override;
  void Update() override;

  // Whether a spawner at spawner is in view of a player at player with the camera's forward.
  static bool InView(const eng::Vec3& player, const eng::Vec3& spawner,
                     const eng::Vec3& cameraForward, float spawnDistance);

 private:
  void SpawnNPC(Route& loop);
  void GiveBack();
};

}  // namespace game
