#pragma once
// The third-person view: three virtual cameras follow cameraTarget, whose rotation is the view
// direction. A drag turns it; when the drag stops, a routine eases it back toward the default
// angle the current state chose. States pick the camera, the default angle, the field of view,
// the swing camera's damping and the shoulder height; hits shake the view.
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/effects/speed_particles.h"
#include "game/player/states/player_state_base.h"

namespace game {

class CameraController : public eng::Component {
  SF_TYPE(CameraController)

  static constexpr float kLookRate = 70;       // degrees per second per unit of look input
  static constexpr float kThreshold = 0.01f;   // squared look rate below which nothing turns
  static constexpr float kSpeedEffect = 35;    // m/s above which the speed streaks show
  static constexpr float kResetDelay = 1;      // game seconds before a later auto-reset
  static constexpr float kSoftResetRate = 75;  // degrees per second
  static constexpr float kResetSlerpRate = 3;  // per second
  static constexpr float kMinDistance = 1;
  static constexpr float kMaxDistance = 10;

  eng::Ref<eng::VirtualCamera> camSwinging;
  eng::Ref<eng::VirtualCamera> camLocomotion;
  eng::Ref<eng::VirtualCamera> camCarAction;
  eng::Ref<eng::Rigidbody> rb;
  eng::InterfaceRef<ISpeedParticles> vfxManager;
  eng::Ref<eng::Transform> cameraTarget;
  std::vector<eng::Ref<eng::Transform>> cameraDefaultAngles;
  eng::Ref<eng::Transform> cameraDefault;
  eng::Ref<eng::GameObject> motionBlur;
  float TopClamp = 70;
  float BottomClamp = -30;
  float CameraAngleOverride = 0;
  bool LockCameraPosition = false;
  std::vector<eng::Ref<PlayerStateBase>> lockAutoResetState;
  std::vector<eng::Ref<PlayerStateBase>> softAutoResetState;
  eng::Ref<eng::GameObject> menuCam;
  float targetYaw = 0;
  float targetPitch = 0;

  template <class V>
  void Fields(V& v) {
    v("camSwinging", camSwinging);
    v("camLocomotion", camLocomotion);
    v("camCarAction", camCarAction);
    v("rb", rb);
    v("vfxManager", vfxManager);
    v("cameraTarget", cameraTarget);
    v("cameraDefaultAngles", cameraDefaultAngles);
    v("cameraDefault", cameraDefault);
    v("motionBlur", motionBlur);
    v("TopClamp", TopClamp);
    v("BottomClamp", BottomClamp);
    v("CameraAngleOverride", CameraAngleOverride);
    v("LockCameraPosition", LockCameraPosition);
    v("lockAutoResetState", lockAutoResetState);
    v("softAutoResetState", softAutoResetState);
    v("menuCam", menuCam);
  }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  // 0 locomotion, 1 swinging, 2 car action; any other index leaves all three off.
  void SetCamera(int index);
  // An index outside the list is refused with a warning.
  void SetCameraDefault(int index);
  void SetCustomFOV(float fov);
  void SetDamping(const eng::Vec3& damping, bool snap);
  void SetCameraSlerpSpeed(float speed) { cameraSlerpSpeed_ = speed; }
  void LowerShoulderOffset(float amount) { targetShouderOffset_ = amount; }
  void HardResetCamera(const eng::Quat& rotation);
  // Overlapping shakes: the noise stays until the last of them ends.
  void SetCameraShake(float intensity, float duration);
  void Zoom(float amount);
  void EnableMotionBlur(bool isActive);

  eng::VirtualCamera* activeCamera() const { return activeCamera_.Get(); }
  bool isReseting() const { return isReseting_; }

  static float ClampAngle(float angle, float min, float max);

 private:
  eng::Routine ResetCameraAngle();
  eng::Routine Shake(float duration);
  bool InList(const std::vector<eng::Ref<PlayerStateBase>>& list) const;
  void ReadPitchYaw(const eng::Quat& rotation);
  void EaseCameras(float dt);

  eng::Ref<eng::VirtualCamera> activeCamera_;
  eng::Ref<eng::Transform> targetCameraDefault_;
  eng::Vec2 look_;
  bool isReseting_ = false;
  float defaultFOV_ = 60;
  float defaultVerticalArmLength_ = 0;
  float targetFOV_ = 60;
  eng::Vec3 defaultDamping_;
  eng::Vec3 targetDamping_;
  bool useCustomFov_ = false;
  float cameraSlerpSpeed_ = 5;
  bool waitBeforeReset_ = false;
  eng::RoutineHandle camResetCor_;
  float targetShouderOffset_ = 0;
  int runningShakes_ = 0;
};

}  // namespace game
