#pragma once
// One moment of a figure's body: each bone's turn from its rest (see humanoid_rig.h) and how far
// the hips sit above or below their rest height, as a share of the figure's height. Fixed size,
// so posing allocates nothing.
#include "engine/anim/human_bone.h"
#include "engine/math/quat.h"

namespace eng {

struct BodyPose {
  Quat rotation[kHumanBoneCount] = {};
  float hipOffset = 0;

  BodyPose() {
    for (Quat& q : rotation) q = Quat::identity;
  }
};

// Weighted sums of poses, normalised at the end: how the states of a layer (and the children of a
// mixer) are mixed by their weights.
class PoseSum {
 public:
  void Clear();
  // Quaternions are summed on the side of the first one added for each bone, so that two close
  // rotations of opposite sign do not cancel out.
  void Add(const BodyPose& pose, float weight);
  float weight() const { return weight_; }
  // The mix; the rest pose when nothing was added.
  void Result(BodyPose& outPose) const;

 private:
  float sum_[kHumanBoneCount][4] = {};
  float hip_ = 0;
  float weight_ = 0;
};

// Lays over onto base by weight (0 keeps base, 1 gives over), for the bones included.
void OverridePose(const BodyPose& over, float weight, const bool (&included)[kHumanBoneCount],
                  bool includeHips, BodyPose& ioBase);
// Turns base further by add's turns, scaled by weight (an additive layer).
void AddPose(const BodyPose& add, float weight, const bool (&included)[kHumanBoneCount],
             bool includeHips, BodyPose& ioBase);

}  // namespace eng
