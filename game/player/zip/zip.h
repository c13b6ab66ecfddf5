#pragma once
// The zip: two web lines pull the hero straight to a point (a placed zip point, a roof edge, the
// runaway car's point). A wind-up clip first, then a kinematic flight at a fixed speed with the
// hero on the "NoCollisions" layer, then the arrival: a short settle onto the point ending in
// standing, or the point jump when the button is still held and the skill is owned, or on a car
// the car ride. A near target is a short hop without lines. The entering state fills zipPoint
// (and targetZipPointTransform for the car) before the hand-over.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "engine/tween/tween.h"
#include "game/foundation/assets/skill.h"
#include "game/player/states/zip_entry_state.h"
#include "game/player/web/hand_side.h"
#include "game/player/web/zipping_rope.h"

namespace game {

class CameraController;

class Zip : public ZipEntryState {
  SF_TYPE(Zip)

  enum class TravelClip { Near, Medium, Far };

  static constexpr float kRaise = 1;           // the hero hangs this far below the lines' point
  static constexpr float kMaxEntrySpeed = 30;  // faster entries are slowed to this
  static constexpr float kHopDistance = 15;    // nearer targets are hopped to, without lines
  static constexpr float kHopSpeed = 30;
  static constexpr float kZipSpeed = 100;
  static constexpr float kNearDistance = 30;
  static constexpr float kMediumDistance = 45;
  static constexpr float kArrivalDistance = 2;
  static constexpr float kSettleSeconds = 0.1f;
  static constexpr float kPointJumpAfter = 0.3f;  // seconds into the zip a held button counts
  static constexpr float kZipFov = 65;
  static constexpr float kArrivalFov = 60;
  static constexpr float kShoulderOffset = -1;
  static constexpr float kTurnRate = 20;
  static constexpr float kGroundProbeRadius = 0.2f;

  eng::Ref<eng::Transform> leftWebShooter;
  eng::Ref<eng::Transform> rightWebShooter;
  eng::Ref<ZippingRope> zippingRopePrefab;
  Skill* zipPointJumpSkillData = nullptr;
  bool jump = false;
  eng::Vec2 move;
  eng::ClipTransition hoppingAnimation;
  eng::ClipTransition startZipAnimationAir;
  eng::ClipTransition startZipAnimationGround;
  eng::ClipTransition zipAnimationNear;
  eng::ClipTransition zipAnimationMedium;
  eng::ClipTransition zipAnimationFar;
  eng::ClipTransition zipEndAnimation;
  eng::Ref<eng::Transform> playerTransform;
  eng::Quat modelRotation;
  bool windingUp = true;
  bool grounded = false;
  float playerHeight = 0;
  eng::LayerMask groundLayer;
  bool endPhase = false;
  bool jumpBuffered = false;
  eng::Vec3 zipDirection;
  eng::Ref<ZippingRope> zipLeft;
  eng::Ref<ZippingRope> zipRight;
  float zipSpeed = kZipSpeed;

  Zip() { canBeStaggered = true; }

  template <class V>
  void Fields(V& v) {
    ZipEntryState::Fields(v);
    v("zipPointJumpSkillData", zipPointJumpSkillData);
    v("hoppingAnimation", hoppingAnimation);
    v("startZipAnimationAir", startZipAnimationAir);
    v("startZipAnimationGround", startZipAnimationGround);
    v("zipAnimationNear", zipAnimationNear);
    v("zipAnimationMedium", zipAnimationMedium);
    v("zipAnimationFar", zipAnimationFar);
    v("zipEndAnimation", zipEndAnimation);
    v("zipSpeed", zipSpeed);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;
  void OnDestroy() override;
  virtual void RotateModel(eng::Transform& model);

  bool GroundCheck();
  void GetInput();
  void CalcModelRotation(eng::Transform& model);
  eng::Transform* GetWebShooterTransform(HandSide side) const;
  bool IsEndPhase() const { return endPhase; }

  static TravelClip TravelClipFor(float distance);
  const eng::ClipTransition& TravelAnimation(float distance) const;

 private:
  bool IsCurrent() const;
  CameraController* Camera() const;
  void TakeModel();
  void Hop();
  void WindUp();
  void StartTravel();
  ZippingRope* ShootLine(HandSide side);
  void Arrive();
  void Settled();
  void ArriveAtCar(eng::Transform& car);
  void SetRootLayer(const char* layerName);
  void PlayClip(const eng::ClipTransition& clip);

  eng::AnimState windUp_;
  eng::Tween settle_;
};

}  // namespace game
