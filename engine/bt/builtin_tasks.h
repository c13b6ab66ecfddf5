/*
 * Declares small actions and conditions whose parameters are either given in the graph or bound to
 * blackboard variables. Each Params method lists its fields by the names graphs use; the reader
 * passed in fills them at load, and the task's override later reads them through Get. Parameters
 * listed with Bound must name a variable, or loading fails.
 */
#pragma once
// The tasks every graph may use, on any owner.
#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"

namespace eng::bt {

enum class Compare { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };
bool Compared(Compare how, float a, float b);

// Succeeds once waitTime seconds have passed on the graph's clock.
class WaitTask : public ActionOn<Component> {
 public:
  Param<float> waitTime;
  template <class R>
  void Params(R& r) {
    r("waitTime", waitTime);
  }

 protected:
  void OnUpdate() override;
};

class SetBoolTask : public ActionOn<Component> {
 public:
  Param<bool> variable;
  Param<bool> value;
  template <class R>
  void Params(R& r) {
    r.Bound("variable", variable);
    r("value", value);
  }

 protected:
  void OnExecute() override;
};

class SetFloatTask : public ActionOn<Component> {
 public:
  Param<float> variable;
  Param<float> value;
  template <class R>
  void Params(R& r) {
    r.Bound("variable", variable);
    r("value", value);
  }

 protected:
  void OnExecute() override;
};

class CheckBoolTask : public ConditionOn<Component> {
 public:
  Param<bool> variable;
  // A graph that leaves "value" out tests whether the variable is true.
  Param<bool> value = true;
  template <class R>
  void Params(R& r) {
    r.Bound("variable", variable);
    r("value", value);
  }

 protected:
  bool OnCheck() override;
};

class CheckFloatTask : public ConditionOn<Component> {
 public:
  Param<float> variable;
  // A plain field rather than a Param, so the graph must spell out the comparison and cannot bind
  // it to a variable.
  Compare compare = Compare::Equal;
  Param<float> value;
  template <class R>
  void Params(R& r) {
    r.Bound("variable", variable);
    r("compare", compare);
    r("value", value);
  }

 protected:
  bool OnCheck() override;
};

}  // namespace eng::bt
