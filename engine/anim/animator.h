#pragma once
// The model side of animation: the root-motion switch, where root motion goes, and the humanoid
// bone nodes of the model. An animation player drives it; the model may be swapped by giving
// the player another animator.
//
// Root motion, when switched on, moves this object's transform, or goes to the sink when one is
// set (a component implementing RootMotionSink, such as a rigid body).
//
// With a rig height the animator builds the humanoid skeleton of a figure of that height below
// its object when it wakes (humanoid_rig.h), and the player's poses turn its bones.
#include "engine/anim/body_pose.h"
#include "engine/anim/human_bone.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace eng {

class Animator : public Component {
  SF_TYPE(Animator)

  template <class V>
  void Fields(V& v) {
    v("applyRootMotion", applyRootMotion_);
    v("rigHeight", rigHeight_);
  }

  void Awake() override;

  bool applyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }
  // Null restores the transform. A component that is no RootMotionSink is refused with an error.
  void SetRootMotionSink(Component* sink);
  Component* rootMotionSink() const { return sink_.Get(); }

  // The node below this object named after the bone, inactive ones included; null, with a
  // warning the first time, when the model has none.
  Transform* GetBoneTransform(HumanBone bone);

  // From the player: this frame's root displacement in this object's own frame.
  void ApplyRootMotion(const Vec3& localDelta, float deltaTime);

  // Metres; 0 when the model brings its own bone nodes and no pose turns them.
  float rigHeight() const { return rigHeight_; }
  void SetRigHeight(float height);
  // Builds the skeleton now if it is due and not built yet (the figure may be enabled before
  // the animator wakes).
  void EnsureRig();
  bool hasRig() const { return rigBuilt_; }
  // From the player: turns the rig's bones to the pose. Nothing without a rig.
  void ApplyPose(const BodyPose& pose);

 private:
  bool applyRootMotion_ = false;
  float rigHeight_ = 0;
  bool rigBuilt_ = false;
  Ref<Transform> rig_[kHumanBoneCount];
  Ref<Component> sink_;
  Ref<Transform> bones_[kHumanBoneCount];
  bool boneWarned_[kHumanBoneCount] = {};
};

}  // namespace eng
