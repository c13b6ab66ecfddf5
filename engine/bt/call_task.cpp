#include "engine/bt/call_task.h"

#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"

SF_BT_TASK(eng::bt::CallTask, "Bt.Call");

namespace eng::bt {

void CallTask::OnExecute() {
  GameObject& object = owner().gameObject();
  for (int i = 0, n = object.componentCount(); i < n; ++i) {
    Component& c = object.GetComponentAt(i);
    if (const Operation* op = Operations::Find(c, operation)) {
      EndAction(Operations::Call(c, *op, OpArg(argument.Get())));
      return;
    }
  }
  if (!warned_) {
    warned_ = true;
    Log::Error("Bt.Call on \"" + object.name() + "\": no component offers the operation \"" +
               operation + "\"");
  }
  EndAction(false);
}

}  // namespace eng::bt
