#pragma once
// Calls a named operation on the owner's object, as an animation event would: the first of its
// components that offers the operation takes it, with the task's bool as its argument (ignored
// by an operation that takes none). Succeeds once called; fails, with one error line for the
// owner, when no component offers the operation or the argument does not fit.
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

 private:
  bool warned_ = false;
};

}  // namespace eng::bt
