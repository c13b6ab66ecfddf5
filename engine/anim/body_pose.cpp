/*
 * Mixes poses bone by bone. PoseSum gathers weighted rotations and hip offsets in Add, and Result
 * brings them back to unit length and a weighted mean; Clear starts a new mix. OverridePose and
 * AddPose change a base pose in place, the one blending toward a second pose, the other turning
 * further by it.
 */
#include "engine/anim/body_pose.h"

#include <cmath>

namespace eng {

void PoseSum::Clear() {
  for (auto& q : sum_) q[0] = q[1] = q[2] = q[3] = 0;
  hip_ = 0;
  weight_ = 0;
}

void PoseSum::Add(const BodyPose& pose, float weight) {
  if (!(weight > 0)) return;
  for (int b = 0; b < kHumanBoneCount; ++b) {
    const Quat& q = pose.rotation[b];
    float* s = sum_[b];
    // q and -q are the same turn, so a q facing away from the running sum is added negated; on the
    // first Add the dot is 0 and q keeps its sign.
    const float dot = s[0] * q.x + s[1] * q.y + s[2] * q.z + s[3] * q.w;
    const float w = dot < 0 ? -weight : weight;
    s[0] += q.x * w;
    s[1] += q.y * w;
    s[2] += q.z * w;
    s[3] += q.w * w;
  }
  hip_ += pose.hipOffset * weight;
  weight_ += weight;
}

void PoseSum::Result(BodyPose& outPose) const {
  if (!(weight_ > 0)) {
    outPose = BodyPose();
    return;
  }
  for (int b = 0; b < kHumanBoneCount; ++b) {
    const float* s = sum_[b];
    // Dividing by the length also removes the weights' scale, so only the hips need weight_.
    const float n = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2] + s[3] * s[3]);
    outPose.rotation[b] =
        n > 1e-12f ? Quat{s[0] / n, s[1] / n, s[2] / n, s[3] / n} : Quat::identity;
  }
  outPose.hipOffset = hip_ / weight_;
}

void OverridePose(const BodyPose& over, float weight, const bool (&included)[kHumanBoneCount],
                  bool includeHips, BodyPose& ioBase) {
  if (!(weight > 0)) return;
  for (int b = 0; b < kHumanBoneCount; ++b) {
    if (!included[b]) continue;
    ioBase.rotation[b] =
        weight >= 1 ? over.rotation[b] : Quat::Slerp(ioBase.rotation[b], over.rotation[b], weight);
  }
  // From 0.1 toward 0.3 at weight 0.5 gives 0.2; weights above 1 count as 1.
  if (includeHips) ioBase.hipOffset += (over.hipOffset - ioBase.hipOffset) * std::fmin(weight, 1);
}

void AddPose(const BodyPose& add, float weight, const bool (&included)[kHumanBoneCount],
             bool includeHips, BodyPose& ioBase) {
  if (!(weight > 0)) return;
  for (int b = 0; b < kHumanBoneCount; ++b) {
    if (!included[b]) continue;
    const Quat turn =
        weight >= 1 ? add.rotation[b] : Quat::Slerp(Quat::identity, add.rotation[b], weight);
    ioBase.rotation[b] = Quat::Normalize(ioBase.rotation[b] * turn);
  }
  if (includeHips) ioBase.hipOffset += add.hipOffset * std::fmin(weight, 1);
}

}  // namespace eng
