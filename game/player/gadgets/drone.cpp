#include "game/player/gadgets/drone.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void Drone::OnEnable() {
  // Enabled again while detached, the drone keeps the anchor it already had.
  if (eng::Transform* parent = transform().parent()) {
    anchor = parent;
    anchored_ = true;
  }
  transform().SetParent(nullptr, true);
  StartLife();
}

void Drone::OnDisable() {
  // A tween outlives its object's deactivation: left running it would drag the parked drone
  // about, and the aim's completion would fire from it.
  StopTweens();
}

void Drone::StopTweens() {
  move.Kill();
  look_.Kill();
}

void Drone::Rerelease(const eng::Vec3& position) {
  StopTweens();
  transform().SetPosition(position);
  StartLife();
}

bool Drone::working() const { return life_ && world().routines().IsRunning(life_); }

void Drone::StartLife() {
  if (life_) StopRoutine(life_);
  life_ = StartRoutine(Life());
}

eng::Routine Drone::Life() {
  co_await eng::Seconds{kLifeSeconds};
  life_ = {};
  eng::Transform* home = anchor.Get();
  if (!home && anchored_) {
    // The hero went away meanwhile: nothing is left to park under.
    world().Destroy(gameObject());
    co_return;
  }
  transform().SetParent(home, true);
  gameObject().SetActive(false);
}

void Drone::ReturnToAnchor(const eng::Vec3& lookPoint, float lookSeconds) {
  const eng::Transform* home = anchor.Get();
  if (!home) return;
  move.Kill();
  look_.Kill();
  move = eng::Tween::Move(transform(), home->position(), kMoveSeconds);
  look_ = eng::Tween::LookAt(transform(), lookPoint, lookSeconds);
}

}  // namespace game

SF_REGISTER(game::Drone, "Game.Drone", SF_BASES(eng::Component));
