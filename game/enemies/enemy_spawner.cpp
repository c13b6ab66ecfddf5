/*
 * Runs a developer's test fights: Start decides whether the spawner may stay and clears the zip
 * edges, then the key and the named operations make copies through SpawnCopy. Only copies made by
 * SpawnTest are remembered.
 */
#include "game/enemies/enemy_spawner.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/input/input_state.h"
#include "game/city/zip_edges.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/scene/live_player.h"

namespace game {

void EnemySpawner::Start() {
  if (!DeveloperRun::On(world())) {
    // A player's game keeps its zip edges and has no test key.
    SetEnabled(false);
    world().Destroy(gameObject());
    return;
  }
  ClearZipEdges();
}

void EnemySpawner::ClearZipEdges() {
  std::vector<ZipEdges*> found;
  std::vector<ZipEdges*> below;
  // Collects the edges of every loaded scene first and destroys them afterwards, so no hierarchy
  // changes while it is being walked.
  for (const auto& scene : world().scenes()) {
    if (!scene->isLoaded()) continue;
    for (const eng::GameObject* root : scene->roots()) {
      root->GetComponentsInChildren(below, true);
      found.insert(found.end(), below.begin(), below.end());
    }
  }
  for (ZipEdges* edges : found) world().Destroy(*edges);
  eng::Log::Info("EnemySpawner: " + std::to_string(found.size()) + " buildings' zip edges cleared");
}

void EnemySpawner::Update() {
  // The result is not kept, so KillTest does not remove a copy made with the key.
  if (world().input().GetKeyDown(eng::Key::L)) SpawnCopy();
}

eng::GameObject* EnemySpawner::SpawnCopy() {
  // At the hero, where a test fight is wanted; at the spawner while there is none.
  const auto* hero = dynamic_cast<const eng::Component*>(FindLivePlayer(world()));
  // A null hero, or one that is no component, falls back to the spawner's own place.
  const eng::Transform& at = hero ? hero->transform() : transform();
  return eng::Templates::Instantiate(world(), testGroup, at.position(), at.rotation());
}

void EnemySpawner::SpawnTest() {
  // A failed copy leaves the earlier reference in place; a new one replaces it, and KillTest then
  // reaches only the newest.
  if (eng::GameObject* made = SpawnCopy()) spawnedGroup = made;
}

void EnemySpawner::KillTest() {
  if (eng::GameObject* group = spawnedGroup.Get()) world().Destroy(*group);
  spawnedGroup.Reset();
}

}  // namespace game

SF_REGISTER(game::EnemySpawner, "Game.EnemySpawner", SF_BASES(eng::Component));
SF_OPERATIONS(game::EnemySpawner, eng::Component,
              eng::op("SpawnTest", &game::EnemySpawner::SpawnTest),
              eng::op("KillTest", &game::EnemySpawner::KillTest))
