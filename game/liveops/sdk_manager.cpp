/*
 * Claims the world's one slot for the first component to wake, keeps that object across scene
 * loads, and releases the slot on destruction.
 */
#include "game/liveops/sdk_manager.h"

#include "engine/core/world.h"

SF_REGISTER(game::Manager, "Game.Manager", SF_BASES(eng::Component));

namespace game {

void Manager::Awake() {
  if (eng::InstanceSlotOf<Manager>(world()).KeepFirst(*this)) {
    world().DontDestroyOnLoad(gameObject());
  }
}

void Manager::OnDestroy() { eng::ReleaseInstance(world(), *this); }

}  // namespace game
