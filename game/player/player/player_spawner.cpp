/*
 * Brings the hero into the scene and puts him back on a point later. Start chooses between the
 * intro, a place near the next mission and a random spawn point; each route goes through Create,
 * then Enter. Create has to come first because States and Enter work on the player it stores.
 * Listeners hear of the hero only after his first state has been requested. Both RespawnPlayer
 * overloads move the existing hero and send him to the walk state.
 */
#include "game/player/player/player_spawner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/player/intro_jump.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

namespace {

// Points mark where the feet go, so the root is set kRootAboveFeet higher: a point at y 5 gives a
// root at y 6.
constexpr eng::Vec3 kUp{0, kRootAboveFeet, 0};

bool Contains(const std::vector<eng::Collider*>& list, const eng::Collider* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

eng::EventToken PlayerSpawner::AddPlayerSpawned(std::function<void()> handler) {
  // Wraps the handler to drop the PlayerManager argument, for listeners that only need to know
  // that a hero has appeared.
  return playerSpawned.Add([handler = std::move(handler)](PlayerManager&) { handler(); });
}

void PlayerSpawner::Start() {
  IMissionSchedule* missions = nullptr;
  if (SceneReferences* refs = SceneReferences::instance(world())) {
    missions = refs->missionManager.Get();
  }
  // A key that was never written reads as 0, so a first launch takes the intro even when missions
  // are on.
  if (eng::Prefs::GetInt(world(), kFirstTimeKey, 0) == 0) {
    SpawnForIntro();
  } else if (missions && missions->MissionsOn()) {
    // False means there is no hero to announce, so the event is skipped.
    if (!SpawnNearMission(*missions)) return;
  } else {
    SpawnAtRandomPoint();
  }
  if (PlayerManager* hero = player.Get()) playerSpawned.Raise(*hero);
}

void PlayerSpawner::SpawnForIntro() {
  eng::Transform& spot = transform();
  // The spawner's own pose is used as it is, without the lift that spawn points get.
  PlayerManager* hero = Create(spot.position(), spot.rotation());
  if (!hero) return;
  const eng::Vec3 forward = spot.forward();
  hero->ForcePlayerRotate(forward);
  StatesRef* states = States();
  PlayerStateBase* intro = states ? states->jumpIntro.Get() : nullptr;
  // The aim is handed over before Enter, so the direction and steering frame are in place when the
  // state begins. A missing entry fails the cast and is passed over.
  if (auto* aim = dynamic_cast<IIntroJump*>(intro)) aim->AimIntro(forward, spot);
  Enter(intro);
}

bool PlayerSpawner::SpawnNearMission(IMissionSchedule& missions) {
  missions.SwitchOn();
  eng::Transform* place = missions.NextMissionPlace();
  if (!place) return false;
  const eng::Transform& target = *place;
  if (eng::Collider* point = FindZipPointNear(target.position())) {
    if (!Create(point->transform().position() + kUp, eng::Quat::identity)) return false;
    Enter(States() ? States()->skitterIdle.Get() : nullptr);
    // Create has just stored this hero in player, so the pointer is set on this path.
    player->ForcePlayerRotate(target);
  } else {
    // The scene should hold zip points near every mission; a start without one still needs a
    // hero rather than none.
    eng::Log::Warning("PlayerSpawner: no zip point near mission " + target.gameObject().name() +
                      "; starting on a spawn point");
    SpawnAtRandomPoint();
  }
  // Read again because SpawnAtRandomPoint returns nothing: an empty player is the only sign that
  // its Create failed.
  PlayerManager* hero = player.Get();
  if (!hero) return false;
  // Reached from both branches, so a mission start drops the start-up camera wherever the hero was
  // placed.
  if (eng::GameObject* cam = hero->startUpCinematicCam.Get()) cam->world().Destroy(*cam);
  return true;
}

void PlayerSpawner::SpawnAtRandomPoint() {
  eng::Transform* point = RandomSpawnPoint();
  const eng::Vec3 at = point ? point->position() + kUp : transform().position();
  if (!point) eng::Log::Error("PlayerSpawner: no spawn points; starting at the spawner");
  if (!Create(at, eng::Quat::identity)) return;
  Enter(States() ? States()->skitterIdle.Get() : nullptr);
}

// Searches outward in steps of kRingWidth and picks at random among the colliders of the first
// step that has any. Those within one width of the centre are excluded, and ring 1 repeats that
// same sphere, so the earliest pick comes from ring 2, between one and two widths out. Null means
// nothing was found within kRingCount widths.
eng::Collider* PlayerSpawner::FindZipPointNear(const eng::Vec3& centre) {
  eng::Physics::OverlapSphere(world(), centre, kRingWidth, tooClose_, zipPointLayer);
  for (int ring = 1; ring <= kRingCount; ++ring) {
    eng::Physics::OverlapSphere(world(), centre, kRingWidth * static_cast<float>(ring), found_,
                                zipPointLayer);
    candidates_.clear();
    for (eng::Collider* c : found_) {
      // Only the innermost sphere has to be subtracted: had a smaller ring held another collider,
      // the search would have ended there.
      if (!Contains(tooClose_, c)) candidates_.push_back(c);
    }
    if (candidates_.empty()) continue;
    // The upper end is exclusive: three candidates give an index from 0 to 2.
    const int pick = world().random().Range(0, static_cast<int>(candidates_.size()));
    return candidates_[static_cast<std::size_t>(pick)];
  }
  return nullptr;
}

// Null for an empty list and also for a picked entry whose reference is empty, so callers must
// test the result.
eng::Transform* PlayerSpawner::RandomSpawnPoint() {
  if (spawnPoints.empty()) return nullptr;
  const int pick = world().random().Range(0, static_cast<int>(spawnPoints.size()));
  return spawnPoints[static_cast<std::size_t>(pick)].Get();
}

PlayerManager* PlayerSpawner::Create(const eng::Vec3& position, const eng::Quat& rotation) {
  if (!playerPrefab) {
    eng::Log::Error("PlayerSpawner: no playerPrefab; the scene runs without a hero");
    return nullptr;
  }
  Damageble* created = playerPrefab->CreateObject(world(), position, rotation);
  auto* hero = dynamic_cast<PlayerManager*>(created);
  // A template of another kind has already put an object into the world; it is destroyed so that
  // no stray character stays behind.
  if (created && !hero) {
    eng::Log::Error("PlayerSpawner: " + playerPrefab->name() + " does not make a PlayerManager");
    created->world().Destroy(created->gameObject());
  }
  // Stored on this failure too, which clears player instead of leaving an earlier hero in it.
  player = hero;
  return hero;
}

StatesRef* PlayerSpawner::States() const {
  const PlayerManager* hero = player.Get();
  const StateMachineController* machine = hero ? hero->fsm.Get() : nullptr;
  return machine ? machine->stateRef.Get() : nullptr;
}

void PlayerSpawner::Enter(PlayerStateBase* state) {
  PlayerManager* hero = player.Get();
  StateMachineController* machine = hero ? hero->fsm.Get() : nullptr;
  if (!machine) return;
  // None would mean walk to the controller: a template without the entry starts walking.
  machine->ChangeState(state);
}

bool PlayerSpawner::RespawnPlayer() {
  PlayerManager* hero = player.Get();
  eng::Transform* point = RandomSpawnPoint();
  // Both are checked before anything moves, so a refused respawn leaves hero and input untouched.
  if (!hero || !point) {
    eng::Log::Warning(hero ? "PlayerSpawner: no spawn point to respawn on"
                           : "PlayerSpawner: no player to respawn");
    return false;
  }
  StateMachineController* machine = hero->fsm.Get();
  if (eng::Rigidbody* rb = machine ? machine->GetRigidbody() : nullptr) {
    rb->MovePosition(point->position() + kUp);
    // Clears the speed he had before, which would otherwise carry on from the new point.
    rb->SetVelocity({0, 0, 0});
  } else {
    hero->transform().SetPosition(point->position() + kUp);
  }
  // Input stays blocked when this returns; the caller has to follow up with ReleaseRespawnInput.
  if (InputManager* input = InputManager::instance(world())) input->disableInput = true;
  Enter(States() ? States()->walk.Get() : nullptr);
  return true;
}

void PlayerSpawner::ReleaseRespawnInput() {
  if (InputManager* input = InputManager::instance(world())) input->disableInput = false;
}

// The flag decides only the lift: true for a location at foot height, false for one that is
// already a root position. The forced skin change passes the hero's own transform with false,
// which keeps him where he stands, though his rotation is reset.
void PlayerSpawner::RespawnPlayer(eng::Transform& targetLocation, bool applyOffset) {
  PlayerManager* hero = player.Get();
  if (!hero) return;
  // Computed before the hero is moved, since targetLocation may be his own transform.
  const eng::Vec3 at = targetLocation.position() + (applyOffset ? kUp : eng::Vec3{});
  StateMachineController* machine = hero->fsm.Get();
  if (eng::Rigidbody* rb = machine ? machine->GetRigidbody() : nullptr) {
    // Teleports body and node together, so the next physics step cannot put the old pose back.
    rb->SetPosition(at);
    rb->SetRotation(eng::Quat::identity);
    rb->SetVelocity({0, 0, 0});
  } else {
    hero->transform().SetPosition(at);
    hero->transform().SetRotation(eng::Quat::identity);
  }
  Enter(States() ? States()->walk.Get() : nullptr);
}

// Looks the hero up afresh on each call. Null without scene references, without a PlayerSpawner
// registered there, or before a hero has been created.
PlayerManager* ScenePlayer(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  PlayerSpawner* spawner = refs ? SceneReferences::As<PlayerSpawner>(refs->playerSpawner) : nullptr;
  return spawner ? spawner->player.Get() : nullptr;
}

}  // namespace game

SF_REGISTER(game::PlayerSpawner, "Game.PlayerSpawner", SF_BASES(eng::Component));
