#pragma once
// The web swing: the hero's body hangs from a spring joint whose fixed end sits ahead of and
// above the hero (a fixed offset, not a point found in the world). The stick steers the pivot
// sideways and down; with the loop skill, rising above the pivot turns the swing into a loop.
// The swing lasts while the swing button is held and ends in a fall, a hop, a jump, a landing or
// a wall climb. Three instances (open air, near ground, from a reversed dive) differ only in data.
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/avatar_mask.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/spring_joint.h"
#include "game/foundation/assets/skill.h"
#include "game/player/states/player_state_base.h"
#include "game/player/states/required_list.h"
#include "game/player/traversal/custom_transition_clip.h"
#include "game/player/web/swing_rope_source.h"
#include "game/player/web/web_multi_line.h"

namespace game {

class Swing : public PlayerStateBase, public ISwingRopeSource {
  SF_TYPE(Swing)

  static constexpr float kReleaseDelay = 0.5f;  // game seconds before a release counts
  static constexpr float kSwingTime = 10;
  static constexpr float kLoopTime = 99999;
  static constexpr float kLoopSpeed = 120;
  static constexpr float kMinSpringRate = 0.25f;
  static constexpr float kLoopSpringRate = 0.8f;
  static constexpr float kNearGroundSpringRate = 0.4f;
  static constexpr float kNearGroundSpring = 10;
  static constexpr float kMassScale = 4.5f;
  static constexpr float kEntryImpulse = 8;
  static constexpr float kDropForce = 8;
  static constexpr float kSteerReach = 30;  // sideways pivot shift per unit of steering
  static constexpr float kSteerDeadZone = 0.15f;
  static constexpr float kSteerScale = 1.5f;
  static constexpr float kSpeedLimit = 50;
  static constexpr float kGroundRayReach = 10;  // beyond half the hero's height
  static constexpr float kGroundProbeRadius = 0.2f;
  static constexpr float kGroundProbeSlack = 2;
  static constexpr float kMinRopeSideShift = 5;
  static constexpr float kMaxRopeSideShift = 15;

  // --- editor ---
  float gravity = 0;
  float swingMaxHeight = 80;
  float maxSpringRate = 0.8f;
  float springDamper = 7;
  float springForce = 4.5f;
  bool groundCheck = false;
  float turnAttachPointShiftAmount = 40;
  eng::TemplateRef attachPointVisual;
  Skill* loopDeloopSkillData = nullptr;
  int predecideAnimationIndex = -1;
  RequiredList<CustomTransitionClip> swingStartAnimations;
  eng::AvatarMask* leftHandAvatar = nullptr;
  eng::AvatarMask* rightHandAvatar = nullptr;
  eng::ClipTransition leftHandClose;
  eng::ClipTransition rightHandClose;
  eng::ClipTransition loopDeLoop;
  eng::ClipTransition loopDeLoopL;

  // --- run time ---
  eng::Ref<eng::Transform> attachPoint;
  eng::Ref<eng::Transform> webShooterTransformLeft;
  eng::Ref<eng::Transform> webShooterTransformRight;
  eng::Ref<eng::GameObject> webHandVisualLeft;
  eng::Ref<eng::GameObject> webHandVisualRight;
  eng::Ref<WebMultiLine> webPrefab;  // the shown model's swing web, taken at entry
  float swingMaxTime = kSwingTime;
  eng::Ref<eng::SpringJoint> joint;
  bool release = false;
  eng::Vec3 originalAttachPoint;
  float horizontalInput = 0;
  eng::Quat modelRotation;
  bool canRelease = false;
  eng::Ref<eng::Transform> webShooterTransform;
  int selectedAnimation = -1;
  bool ropeShooted = false;
  bool grounded = false;
  float playerHeight = 0;
  eng::LayerMask groundLayer;
  eng::Ref<eng::Transform> orientation;
  float distanceFromPoint = 0;
  eng::Ref<WebMultiLine> web;
  bool spinning = false;

  // Swing entries in world so far, over every instance (the analytics report every fifth).
  static int SwingCount(const eng::World& world);

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("gravity", gravity);
    v("swingMaxHeight", swingMaxHeight);
    v("maxSpringRate", maxSpringRate);
    v("springDamper", springDamper);
    v("springForce", springForce);
    v("groundCheck", groundCheck);
    v("turnAttachPointShiftAmount", turnAttachPointShiftAmount);
    v("attachPointVisual", attachPointVisual);
    v("loopDeloopSkillData", loopDeloopSkillData);
    v("predecideAnimationIndex", predecideAnimationIndex);
    v("swingStartAnimations", swingStartAnimations);
    v("leftHandAvatar", leftHandAvatar);
    v("rightHandAvatar", rightHandAvatar);
    v("leftHandClose", leftHandClose);
    v("rightHandClose", rightHandClose);
    v("loopDeLoop", loopDeLoop);
    v("loopDeLoopL", loopDeLoopL);
  }

  void Awake() override;
  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void LateUpdateState() override;
  void ExitState() override;
  void CollisionEnter(const eng::Collision& collision) override;

  virtual void GetInput();
  virtual void ApplyGravity();
  virtual void Move();
  // Caps the body's speed; kept for subclasses, as none of the swing's own steps calls it.
  virtual void SpeedLimit();
  virtual bool GroundCheck();

  void ShootRope();
  void EnableRelease() { canRelease = true; }
  void CalcModelRotation(const eng::Transform& m);
  // The hand the rope leaves from for the start clip chosen at entry.
  eng::Transform* GetWebShooterTransform() const;
  const CustomTransitionClip* SelectedStart() const {
    return swingStartAnimations.At(selectedAnimation);
  }
  bool LoopUnlocked() const;

  // The rope the player sees hangs from the joint's end, from the hand in use.
  bool HasAttachPoint() const override { return attachPoint.Get() != nullptr; }
  eng::Vec3 AttachPoint() const override;
  eng::Vec3 RopeHandPosition() const override;

 private:
  void TakeModelParts();
  void PlaceAttachPoint();
  void PlayStartClip();
  void AttachJoint();
  bool GroundBelow() const;
  void UpdateLoop(float dt);
  bool SwingOver() const;
  void EndSwing();
  void UpdateRopeNearGround();
  void SetPropsCollision(bool collide);

  eng::AnimState startClip_;
  bool lockedCamera_ = false;
  bool hapticOn_ = false;
};

}  // namespace game
