#pragma once
// A scripted camera move: each time it is enabled it drives a dolly camera along its path from
// the start to path position `count` over `time` seconds of game time, then stops (and by
// default switches its object off).
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class TrackerAuto : public eng::Component {
  SF_TYPE(TrackerAuto)

  eng::Ref<eng::VirtualCamera> dollyCam;
  float time = 2;
  bool autoDisable = true;
  int count = 6;

  template <class V>
  void Fields(V& v) {
    v("dollyCam", dollyCam);
    v("time", time);
    v("autoDisable", autoDisable);
    v("count", count);
  }

  bool playing() const { return playing_; }
  float actualTime() const { return actualTime_; }

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void SetPathPosition(float position);

  float actualTime_ = 0;
  bool playing_ = false;
};

}  // namespace game
