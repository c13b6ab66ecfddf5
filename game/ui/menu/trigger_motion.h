#pragma once
// The named triggers of a prop that has no clips (the gacha cube, a mystery chest): each trigger
// moves the object to its pose (local rotation and scale) over a short while of real time, so it
// plays while the game is paused. The last trigger set is kept for whoever asks.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace game {

struct TriggerPose {
  std::string trigger;
  eng::Vec3 localEuler;  // degrees
  eng::Vec3 localScale{1, 1, 1};
  float seconds = 0.3f;

  template <class V>
  void Fields(V& v) {
    v("trigger", trigger);
    v("localEuler", localEuler);
    v("localScale", localScale);
    v("seconds", seconds);
  }
};

class TriggerMotion : public eng::Component {
  SF_TYPE(TriggerMotion)

  std::vector<TriggerPose> poses;

  template <class V>
  void Fields(V& v) {
    v("poses", poses);
  }

  // A trigger without a pose is kept as the last one and moves nothing.
  void SetTrigger(const std::string& trigger);
  const std::string& lastTrigger() const { return lastTrigger_; }

 private:
  std::string lastTrigger_;
};

}  // namespace game
