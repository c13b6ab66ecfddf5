/*
 * Turns a collision into a climb when the object is on a climbable layer and its first contact is
 * close enough to vertical.
 */
#include "game/player/traversal/wall_catch.h"

#include "engine/core/game_object.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"
#include "game/player/traversal/traversal_math.h"

namespace game::traversal {

void CatchClimbableWall(PlayerStateBase& state, const eng::Collision& collision) {
  StateMachineController* m = state.fsm.Get();
  const PlayerData* data = m ? m->playerData.Get() : nullptr;
  if (!data || !collision.gameObject || collision.contactCount < 1) return;
  if (!data->climbableLayer.Contains(collision.gameObject->layer())) return;
  const eng::Vec3 intoWall = -collision.GetContact(0).normal;
  // Stored before ChangeState so the climb can read it on entry; it is also updated when the
  // surface proves too slanted. A normal of (0, 0, -1) becomes (0, 0, 1).
  m->customVectorForClimb = intoWall;
  StatesRef* states = state.statesRef.Get();
  if (IsClimbableWall(intoWall) && states) m->ChangeState(states->climb.Get());
}

}  // namespace game::traversal
