#pragma once
// A service that plugs into the frame at fixed points: physics, UI events, tweens, animation,
// cameras and the renderer. Systems run in the order they were added.

namespace eng {

class System {
 public:
  virtual ~System() = default;

  virtual void PhysicsStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  virtual void ContactDispatch() {}  // trigger and collision callbacks of the step just taken
  virtual void UiEvents() {}
  virtual void AfterUpdate() {}  // after the Update hooks: steering that game code aimed in Update
  virtual void Tweens() {}
  virtual void Animate() {}
  virtual void CameraLate() {}  // after LateUpdate: cameras write the main camera's pose
  virtual void Render() {}
  virtual void EndOfFrame() {}  // after the end-of-frame routines
};

}  // namespace eng
