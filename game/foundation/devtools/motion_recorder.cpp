#include "game/foundation/devtools/motion_recorder.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

float MotionRecorder::YawStep(float from, float to) {
  float d = to - from;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

void MotionRecorder::Start() {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player || !clip.HasClip()) {
    eng::Log::Warning("MotionRecorder on \"" + gameObject().name() +
                      "\" has no animation player or clip to record");
    return;
  }
  eng::AnimState state = player->Play(clip);
  recording = true;
  cachedPos = transform().position();
  cachedEulerY = transform().eulerAngles().y;
  // The recorder may be gone before its clip ends.
  eng::Ref<MotionRecorder> self = this;
  state.SetEndCallback([self] {
    if (MotionRecorder* recorder = self.Get()) recorder->recording = false;
  });
  // There is no editor to pause here; the lists are read from a field dump.
}

void MotionRecorder::FixedUpdate() {
  if (!recording) return;
  const eng::Vec3 position = transform().position();
  const float yaw = transform().eulerAngles().y;
  pos.push_back(position - cachedPos);
  deltaEulerY.push_back(YawStep(cachedEulerY, yaw));
  cachedPos = position;
  cachedEulerY = yaw;
}

}  // namespace game

SF_REGISTER(game::MotionRecorder, "Game.MotionRecorder", SF_BASES(eng::Component));
