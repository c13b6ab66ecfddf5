#include "game/player/gadgets/fighting_drone_state.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/player/gadgets/drone.h"
#include "game/player/projectiles/projectiles.h"

namespace game {

void FightingDroneState::Shoot(bool isLeft) {
  Projectiles* capsule = Throw(isLeft);
  PlaySwingSound();
  StartRoutine(Release(eng::Ref<Projectiles>(capsule)));
}

Projectiles* FightingDroneState::Throw(bool isLeft) {
  // Not from the shot pool: the release asks whether this very capsule is still flying, and a
  // pooled one could be flying again for someone else by then.
  eng::GameObject* object = eng::Templates::Instantiate(world(), droneProjectile,
                                                        HandPosition(isLeft), eng::Quat::identity);
  if (!object) return nullptr;  // the template index has said why
  Projectiles* capsule = object->GetComponent<Projectiles>();
  if (!capsule) {
    eng::Log::Error("FightingDroneState: capsule template \"" + droneProjectile.name() +
                    "\" has no Game.Projectiles");
    world().Destroy(*object);
    return nullptr;
  }
  const eng::Vec3 heading = (ModelForward() + eng::Vec3{0, kThrowLift, 0}).Normalized();
  capsule->SetDirection(heading, Root());
  return capsule;
}

eng::Routine FightingDroneState::Release(eng::Ref<Projectiles> capsule) {
  co_await eng::Seconds{kReleaseDelay};
  eng::GameObject* released = drone.Get();
  Projectiles* flying = capsule.Get();
  if (flying && flying->removed()) flying = nullptr;  // it struck something on the way
  if (!released) {
    if (flying) world().Destroy(flying->gameObject());
    co_return;
  }
  if (released->activeSelf()) {
    // Already out: it moves to the new capsule and its working time starts over.
    const eng::Vec3 at = flying ? flying->transform().position() : released->transform().position();
    std::vector<Drone*> parts;
    released->GetComponents(parts);
    for (Drone* part : parts) part->Rerelease(at);
  } else {
    released->SetActive(true);
    if (flying) released->transform().SetPosition(flying->transform().position());
  }
  if (flying) world().Destroy(flying->gameObject());
}

}  // namespace game

SF_REGISTER(game::FightingDroneState, "Game.FightingDroneState", SF_BASES(game::ClipGadgetState));
