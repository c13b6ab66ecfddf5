/*
 * Works as a two-state switch: the first frame in view borrows pedestrians from NPCPool and sets
 * isActive, and GiveBack returns them once despawnTimer has run out. npcsList holds those on loan
 * in between. Each frame in view refills the timer, so a brief glance away keeps the same
 * pedestrians walking.
 */
#include "game/city/pedestrians/npc_spawner.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/city/pedestrians/city_density.h"
#include "game/city/pedestrians/npc_pool.h"
#include "game/foundation/numbers/live_player_transform.h"

namespace game {

namespace {

constexpr float kTinySquared = 1e-8f;

}  // namespace

void NPCSpawner::Awake() {
  // Replaces whatever npcCount held: the default density gives 0.5 x 10 = 5.
  npcCount = StoredCityDensityCount(world(), kMostPerSpawner);
  npcsList.reserve(static_cast<std::size_t>(npcCount));
  despawnTimer = kDespawnDelay;
}

bool NPCSpawner::InView(const eng::Vec3& player, const eng::Vec3& spawner,
                        const eng::Vec3& cameraForward, float spawnDistance) {
  const eng::Vec3 to = spawner - player;
  if (to.Magnitude() >= spawnDistance) return false;
  // Flattened so that only the heading counts. Without a camera the forward is zero, and distance
  // alone decides.
  const eng::Vec3 ahead{cameraForward.x, 0, cameraForward.z};
  // An angle with a vector of almost no length counts as 0: standing on the spawner is in view.
  if (ahead.SqrMagnitude() < kTinySquared || to.SqrMagnitude() < kTinySquared) return true;
  return eng::Vec3::Angle(ahead, to) < kViewAngle;
}

void NPCSpawner::Update() {
  const eng::Transform* hero = player.Get();
  if (!hero) {
    if (eng::Transform* live = LivePlayerTransform(world())) player = live;
    return;
  }
  const eng::Camera* camera = eng::Camera::main(world());
  const eng::Vec3 forward = camera ? camera->transform().forward() : eng::Vec3{};
  if (InView(hero->position(), transform().position(), forward, spawnDistance)) {
    if (!isActive) {
      Route* loop = route.Get();
      for (int i = 0; loop && i < npcCount; ++i) SpawnNPC(*loop);
      // Set even when the pool ran short: the loop is not topped up until it has been given back
      // and comes into view again.
      isActive = true;
    }
    despawnTimer = kDespawnDelay;
    return;
  }
  despawnTimer -= eng::Time::deltaTime(world());
  if (despawnTimer < 0 && isActive) {
    isActive = false;
    GiveBack();
  }
}

void NPCSpawner::SpawnNPC(Route& loop) {
  NPCPool* pool = NPCPool::instance(world());
  NPCController* npc = pool ? pool->GetNPC() : nullptr;
  if (!npc) return;
  // Listed before it is placed, so GiveBack finds it even when the loop has no node.
  npcsList.emplace_back(npc);
  SideWalkWaypoint* node = loop.GetRandomWaypoint();
  eng::Random& random = world().random();
  const float x = random.Range(-kScatter, kScatter);
  const float z = random.Range(-kScatter, kScatter);
  if (node) {
    const eng::Vec3 at = node->transform().position() + eng::Vec3{x, 0, z};
    npc->transform().SetPosition(at);
    // A fresh pedestrian's agent woke where the pool left it: it starts from here instead.
    if (eng::NavMeshAgent* walker = npc->agent.Get(); walker && walker->isActiveAndEnabled()) {
      walker->Warp(at);
    }
  }
  const bool forward = random.Range(0, 2) == 0;
  const float speed = random.Range(kMinWalkSpeed, kMaxWalkSpeed);
  // Must follow the placing, because it switches on the agent that GetNPC left off. With a null
  // node the agent stays off.
  npc->SetWaypoint(node, forward, speed);
}

void NPCSpawner::GiveBack() {
  NPCPool* pool = NPCPool::instance(world());
  for (const eng::Ref<NPCController>& ref : npcsList) {
    if (NPCController* npc = ref.Get(); npc && pool) pool->ReturnNPC(*npc);
  }
  // References kept here would be returned a second time at the next GiveBack.
  npcsList.clear();
}

}  // namespace game

SF_REGISTER(game::NPCSpawner, "Game.NPCSpawner", SF_BASES(eng::Component));
