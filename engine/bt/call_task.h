#pragma once
// Calls a named operation on the owner's object, as an animation event would: every component
// that offers it takes the task's bool as its argument (ignored by an operation that takes none).
// Succeeds when a component took the call; fails when none offers it (the world warns) or the
// argument does not fit.
#include <string>

#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"

namespace eng::bt {

class CallTask : public ActionOn<Component> {
 public:
  std::string operation;
  Param<bool> argument;
  template <class R>
  void Params(R& r) {
    r.Required("operation", operation);
    r("argument", argument);
  }

 protected:
  void OnExecute() override;
};

}  // namespace eng::bt
