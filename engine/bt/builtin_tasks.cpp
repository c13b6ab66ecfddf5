// The tasks every graph may use: a wait on the graph's clock, and setting and checking bool and
// float variables.
#include "engine/bt/builtin_tasks.h"

#include "engine/bt/task_registry.h"
#include "engine/data/enum_registry.h"

// These spellings are what a graph writes for "compare"; ParamReader looks them up through the
// registered enum.
SF_REGISTER_ENUM(eng::bt::Compare, "Bt.Compare", Equal, Less, LessOrEqual, Greater, GreaterOrEqual);
SF_BT_TASK(eng::bt::WaitTask, "Bt.Wait");
SF_BT_TASK(eng::bt::SetBoolTask, "Bt.SetBool");
SF_BT_TASK(eng::bt::SetFloatTask, "Bt.SetFloat");
SF_BT_TASK(eng::bt::CheckBoolTask, "Bt.CheckBool");
SF_BT_TASK(eng::bt::CheckFloatTask, "Bt.CheckFloat");

namespace eng::bt {

// The variable's value comes in as a. Equal is exact, with no tolerance, and a NaN on either side
// makes each comparison false.
bool Compared(Compare how, float a, float b) {
  switch (how) {
    case Compare::Equal:
      return a == b;
    case Compare::Less:
      return a < b;
    case Compare::LessOrEqual:
      return a <= b;
    case Compare::Greater:
      return a > b;
    case Compare::GreaterOrEqual:
      return a >= b;
  }
  return false;
}

void WaitTask::OnUpdate() {
  // Time moves in steps, so the test is at-or-past: with a waitTime of 1 and updates at 0.9 and
  // 1.1, the second one ends the task. A bound waitTime is read again on each update.
  if (elapsedTime() >= waitTime.Get()) EndAction(true);
}

void SetBoolTask::OnExecute() {
  variable.Set(value.Get());
  EndAction(true);
}

void SetFloatTask::OnExecute() {
  variable.Set(value.Get());
  EndAction(true);
}

bool CheckBoolTask::OnCheck() { return variable.Get() == value.Get(); }

bool CheckFloatTask::OnCheck() { return Compared(compare, variable.Get(), value.Get()); }

}  // namespace eng::bt
