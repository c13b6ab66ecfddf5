/*
 * Ends in the same step it starts: a result above zero from the world's CallOperation counts as
 * success, anything else as failure.
 */
#include "engine/bt/call_task.h"

#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

SF_BT_TASK(eng::bt::CallTask, "Bt.Call");

namespace eng::bt {

void CallTask::OnExecute() {
  GameObject& object = owner().gameObject();
  EndAction(object.world().CallOperation(object, operation, OpArg(argument.Get())) > 0);
}

}  // namespace eng::bt
