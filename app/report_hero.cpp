/*
 * Records where the hero goes as a series of timed points and turns them into JSON at the end.
 * Sample finds the hero through LiveHero and stores a point once the next due time is reached;
 * StateIndex swaps the state's name for its place in a shared list, which Describe uses to turn it
 * back. Describe then adds the hero's present condition, read afresh from the world.
 */
#include "app/report_hero.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_spawner.h"
#include "game/player/states/state_machine_controller.h"

namespace app {

namespace {

nlohmann::json Xyz(const eng::Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

// A null at any link, be it the references, the spawner or its player, comes out as null, so
// callers need just one check.
game::PlayerManager* HeroTrack::LiveHero(const eng::World& world) {
  game::SceneReferences* refs = game::SceneReferences::instance(world);
  auto* spawner =
      refs ? game::SceneReferences::As<game::PlayerSpawner>(refs->playerSpawner) : nullptr;
  return spawner ? spawner->player.Get() : nullptr;
}

void HeroTrack::Sample(const eng::World& world) {
  const game::PlayerManager* hero = LiveHero(world);
  if (!hero) return;
  const float now = eng::Time::time(hero->world());
  // The first sighting makes a point due at once, so the path starts when the hero appears.
  if (!seen_) {
    seen_ = true;
    nextTime_ = now;
  }
  // With a point due at 1.0 and now at 2.2, one sample is stored and the next falls due at 2.5.
  if (now < nextTime_ || samples_.size() >= kMaxSamples) return;
  samples_.push_back({now, hero->transform().position(), StateIndex(*hero)});
  // Catch up by whole intervals so a long frame leaves a gap rather than a burst of samples.
  while (nextTime_ <= now) nextTime_ += kInterval;
}

int HeroTrack::StateIndex(const game::PlayerManager& hero) {
  const game::StateMachineController* machine = hero.fsm.Get();
  const game::PlayerStateBase* state = machine ? machine->GetCurrentState() : nullptr;
  if (!state) return -1;
  const std::string& name = state->gameObject().name();
  for (std::size_t i = 0; i < stateNames_.size(); ++i) {
    if (stateNames_[i] == name) return static_cast<int>(i);
  }
  // The new name's index is the size before the push; names are never removed, so indexes in
  // earlier samples stay valid.
  stateNames_.push_back(name);
  return static_cast<int>(stateNames_.size()) - 1;
}

bool HeroTrack::Describe(const eng::World& world, nlohmann::json& out) const {
  const game::PlayerManager* hero = LiveHero(world);
  if (!hero && !seen_) return false;
  nlohmann::json path = nlohmann::json::array();
  for (const Point& s : samples_) {
    const bool named = s.state >= 0 && s.state < static_cast<int>(stateNames_.size());
    path.push_back({{"t", s.time},
                    {"position", Xyz(s.position)},
                    {"state", named ? stateNames_[static_cast<std::size_t>(s.state)] : ""}});
  }
  // Dead is no health left, whether or not the body is still in the scene.
  const game::Health* health = hero ? hero->health.Get() : nullptr;
  // A hero with no Health counts as alive; no hero at all counts as not alive.
  const bool alive = hero && (!health || !health->IsDead());
  out = {{"alive", alive},
         {"path", std::move(path)},
         {"pathInterval", kInterval},
         {"pathCapped", samples_.size() >= kMaxSamples}};
  // A hero seen earlier but now gone still reports his path, without the keys below.
  if (!hero) return true;
  const game::StateMachineController* machine = hero->fsm.Get();
  const game::PlayerStateBase* state = machine ? machine->GetCurrentState() : nullptr;
  out["state"] = state ? state->gameObject().name() : "";
  out["stateType"] = state ? state->Type()->fullName : "";
  out["position"] = Xyz(hero->transform().position());
  out["health"] = health ? health->health : 0;
  out["maxHealth"] = health ? health->maxHealth : 0;
  return true;
}

}  // namespace app
