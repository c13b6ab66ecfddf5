#pragma once
// Tasks and an agent for the behaviour-tree tests: each task writes what happens to it into a
// journal the test reads.
#include <string>
#include <vector>

#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng::bt::test {

std::vector<std::string>& Journal();

class Walker : public Component {
  SF_TYPE(Walker)
  Vec3 home{1, 2, 3};
  float speed = 0;
};

// Runs until `ticks` updates have passed (-1: until ended from outside), then ends with `result`.
class Probe : public ActionOn<Component> {
 public:
  std::string label;
  int ticks = -1;
  bool result = true;
  Param<float> seen;  // the running time, written each update (bind it to see it)

  template <class R>
  void Params(R& r) {
    r("label", label);
    r("ticks", ticks);
    r("result", result);
    r("seen", seen);
  }

  static Probe* last;  // the probe most recently started

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;
  void OnPause() override;

 private:
  int updates_ = 0;
};

// Works on a Walker: copies its speed into a bound float, and takes a clip set.
class WalkerTask : public ActionOn<Walker> {
 public:
  Param<float> out;
  ClipSet clips;
  template <class R>
  void Params(R& r) {
    r("out", out);
    r("clips", clips);
  }

 protected:
  void OnExecute() override;
};

}  // namespace eng::bt::test
