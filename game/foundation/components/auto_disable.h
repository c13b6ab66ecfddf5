#pragma once
// Deactivates its object a while after it was enabled (or after its first frame), in game or in
// real time. Each enabling starts the wait again; deactivation ends it.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"

namespace game {

class AutoDisable : public eng::Component {
  SF_TYPE(AutoDisable)

  float time = 1;
  bool isRealtime = false;
  bool onStart = false;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("isRealtime", isRealtime);
    v("onStart", onStart);
  }

  void OnEnable() override;
  void Start() override;

 private:
  void Begin();
  eng::Routine WaitAndDisable();
  eng::RoutineHandle wait_;
};

}  // namespace game
