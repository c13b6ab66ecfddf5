#pragma once
// Base of the moves that carry the hero about with physics: ground and air moves, water skating
// and the car ride. Each frame: input, ground check, speed limit, facing, animation, then the
// search for a zip target that the zip button jumps to. Each physics step: gravity along the
// ground normal, then the move force relative to the camera. Skins change only while one of
// these is current.
#include <array>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/player/states/player_state_base.h"

namespace eng {
class Camera;
}  // namespace eng

namespace game {

class ICarZipPrompt;
class IZipCar;

class Locomotion : public PlayerStateBase {
  SF_TYPE(Locomotion)

  static constexpr float kGroundProbeRadius = 0.2f;
  static constexpr float kMaxGroundAngle = 45;  // degrees; steeper is a wall
  static constexpr float kGroundAngleSlack = 0.01f;
  static constexpr float kZipSearchRadius = 80;
  static constexpr float kMinZipDistance = 3;  // zip points nearer than this are skipped
  static constexpr float kMinEdgeDistance = 2;
  static constexpr float kEdgeRayLength = 300;
  static constexpr float kCarZipTimeScale = 0.03f;
  static constexpr int kMaxZipColliders = 64;

  float moveSpeed = 0;
  float gravity = 0;
  bool canZip = true;

  bool grounded = false;
  eng::Ref<eng::Transform> orientation;
  float horizontalInput = 0;
  float verticalInput = 0;
  bool zip = false;
  eng::Vec3 moveDirection;
  eng::Quat modelRotation;
  float playerHeight = 0;
  eng::LayerMask groundLayer;
  eng::Vec3 zipPoint;  // zero: none
  eng::Vec3 groundPoint;
  eng::Vec3 groundNormal;
  eng::Ref<eng::Transform> zipPointTransform;  // set only for a car's zip point
  bool slowedTime = false;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("moveSpeed", moveSpeed);
    v("gravity", gravity);
    v("canZip", canZip);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;

  virtual void GetInput();
  virtual void ApplyGravity();
  virtual void Move(eng::Transform& player);
  virtual void Animate() {}
  virtual bool GroundCheck();
  virtual void SpeedControl();
  virtual void RotateModel(eng::Transform& model);
  virtual void CalcModelRotation(eng::Transform& model);
  virtual eng::Vec3 FindZipPoint();

  static eng::Vec3 ClosestPointOnLineSegment(const eng::Vec3& p, const eng::Vec3& start,
                                             const eng::Vec3& end);
  // The runaway car a zip point belongs to: on its node or an ancestor; null for none.
  static const IZipCar* ZipCarOf(const eng::Transform* node);
  // The scene UI's prompt to zip to a car, null without one.
  ICarZipPrompt* CarZipPrompt() const;
  void SetExpectedTimeScale(float scale) const;

 protected:
  // The car zip point in view slows time and shows the prompt; losing it ends both.
  void TrackCarZip();
  // With a target and the zip button: hands the target to the zip state and enters it (true).
  // Otherwise tells the player manager the target of this frame.
  bool HandOverToZip(StateMachineController& machine);

 private:
  static bool IsInView(const eng::Vec3& pos, const eng::Camera& camera);
  eng::Vec3 GetClosestPointToCenter(int count, const eng::Camera& camera);
  eng::Vec3 TraceWall(eng::Vec2 viewportPoint, const eng::Camera& camera);
  bool Blocked(const eng::Vec3& point) const;
  void EndCarSlowMotion();

  // Reused every frame so the search allocates nothing.
  std::array<eng::Collider*, kMaxZipColliders> found_{};
  std::array<eng::Transform*, kMaxZipColliders> candidates_{};
};

}  // namespace game
