#pragma once
// Keeps another object in step with this one: a while (real time) after this one is enabled the
// other is switched on (off with reverse); when this one goes off the other goes off (on) at once,
// and a wait not yet over is dropped.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"

namespace game {

class LinkedActivation : public eng::Component {
  SF_TYPE(LinkedActivation)

  eng::Ref<eng::GameObject> linkedObject;
  float delay = 0;
  bool reverse = false;

  template <class V>
  void Fields(V& v) {
    v("linkedObject", linkedObject);
    v("delay", delay);
    v("reverse", reverse);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine WaitAndLink();
  eng::RoutineHandle wait_;
};

}  // namespace game
