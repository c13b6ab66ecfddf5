/*
 * Turns a model's bones and moves its root on behalf of a player. EnsureRig builds the skeleton
 * once a positive height is known, and until then ApplyPose does nothing. GetBoneTransform prefers
 * the built rig and falls back to a search by node name. Root motion arrives in local space and
 * goes out in world space, either to the sink or to the transform.
 */
#include "engine/anim/animator.h"

#include <string>

#include "engine/anim/humanoid_rig.h"
#include "engine/anim/root_motion_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"

SF_REGISTER(eng::Animator, "Eng.Animator", SF_BASES(eng::Component));

namespace eng {

void Animator::Awake() { EnsureRig(); }

void Animator::SetRigHeight(float height) {
  rigHeight_ = height;
  // EnsureRig leaves a built rig alone, so the flag is dropped first; with a height of 0 it stays
  // dropped and poses no longer apply.
  rigBuilt_ = false;
  EnsureRig();
}

void Animator::EnsureRig() {
  if (rigBuilt_ || !(rigHeight_ > 0)) return;
  BuildHumanoidRig(transform(), rigHeight_, rig_);
  rigBuilt_ = true;
}

void Animator::ApplyPose(const BodyPose& pose) {
  if (!rigBuilt_) return;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    Transform* bone = rig_[i].Get();
    if (!bone) continue;
    bone->SetLocalRotation(pose.rotation[i]);
  }
  constexpr int kHips = static_cast<int>(HumanBone::Hips);
  if (Transform* hips = rig_[kHips].Get()) {
    // Starts from the rest offset each time, so hip offsets never pile up over frames; at height 2
    // an offset of -0.05 lowers the hips by 0.1.
    Vec3 rest = RigRestOffset(HumanBone::Hips, rigHeight_);
    rest.y += pose.hipOffset * rigHeight_;
    hips->SetLocalPosition(rest);
  }
}

void Animator::SetRootMotionSink(Component* sink) {
  if (sink && !dynamic_cast<RootMotionSink*>(sink)) {
    Log::Error("Animator of '" + gameObject().name() + "': " + TypeName(typeid(*sink)) +
               " cannot take root motion (it is no RootMotionSink)");
    sink_.Reset();
    return;
  }
  sink_ = sink;
}

Transform* Animator::GetBoneTransform(HumanBone bone) {
  const int i = static_cast<int>(bone);
  EnsureRig();
  if (i < 0 || i >= kHumanBoneCount) {
    Log::Error("Animator of '" + gameObject().name() + "': no humanoid bone " + std::to_string(i));
    return nullptr;
  }
  if (rigBuilt_) {
    Transform* node = rig_[i].Get();
    // A rig bone that has been moved out from under this object is passed over, and the search by
    // name takes its place.
    if (node && node->IsChildOf(transform())) return node;
  }
  const std::string_view name = BoneNodeName(bone);
  Transform* cached = bones_[i].Get();
  // The model may have been rebuilt or the node moved away since it was found.
  if (cached && cached != &transform() && cached->IsChildOf(transform()) &&
      cached->gameObject().name() == name) {
    return cached;
  }
  Transform* found = FindNamedBelow(transform(), name);
  bones_[i] = found;
  // A miss is searched for again on each call, but warned about once per bone.
  if (!found && !boneWarned_[i]) {
    boneWarned_[i] = true;
    Log::Warning("Animator of '" + gameObject().name() + "' has no bone node named '" +
                 std::string(name) + "'");
  }
  return found;
}

void Animator::ApplyRootMotion(const Vec3& localDelta, float deltaTime) {
  if (!applyRootMotion_ || !isActiveAndEnabled()) return;
  const Vec3 worldDelta = transform().rotation() * localDelta;
  if (auto* sink = dynamic_cast<RootMotionSink*>(sink_.Get())) {
    sink->ApplyRootMotion(worldDelta, deltaTime);
    return;
  }
  transform().SetPosition(transform().position() + worldDelta);
}

}  // namespace eng
