/*
 * Finds the colliders on npcLayer around this object each frame and hands its transform to the
 * pedestrian above each one, which then judges distance and reacts in its own Update.
 */
#include "game/city/pedestrians/npc_interactor.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/city/pedestrians/npc_controller.h"

namespace game {

void NPCInteractor::Update() {
  const int hits =
      eng::Physics::OverlapSphereNonAlloc(world(), transform().position(), interactionRange, found_,
                                          npcLayer, eng::QueryTriggerInteraction::Collide);
  for (int i = 0; i < hits; ++i) {
    eng::Collider* collider = found_[static_cast<std::size_t>(i)];
    auto* npc = collider ? collider->gameObject().GetComponentInParent<NPCController>() : nullptr;
    // A pedestrian with several colliders is told several times, which only stores the same values
    // again.
    if (npc) npc->PlayerNearby(transform());
  }
}

}  // namespace game

SF_REGISTER(game::NPCInteractor, "Game.NPCInteractor", SF_BASES(eng::Component));
SF_REGISTER(game::NPC_Victim, "Game.NPC_Victim", SF_BASES(eng::Component));
