#pragma once
// The poses of one clip: key poses at normalized times, each turning bones from their rest
// (Euler degrees, as rotations are written everywhere), raising or lowering the hips and, for a
// clip that carries the body, saying where the root has got to since the clip began (metres at
// speed 1, in the figure's own frame). Between keys the pose turns evenly; a looping clip turns
// from its last key back to its first. Authored in a pose table:
//   {"clip": "Punch1", "keys": [
//     {"time": 0, "bones": {"RightUpperArm": [-20, 0, 10]}},
//     {"time": 0.35, "hip": -0.02, "bones": {"RightUpperArm": [-90, 0, 0], "Spine": [0, -25, 0]}}]}
// Bones a key leaves out stand at rest in that key.
#include <string>
#include <vector>

#include "engine/anim/body_pose.h"
#include "engine/data/field_codec.h"
#include "engine/math/vec3.h"

namespace eng {

struct PoseKey {
  float time = 0;  // normalized, 0..1
  BodyPose pose;
  Vec3 root;  // where the root stands at this time, from the clip's start
  bool hasRoot = false;
};

struct ClipPose {
  std::string clip;
  std::vector<PoseKey> keys;  // at least one, times rising
  bool carriesRoot = false;   // every key says where the root is

  // The pose at a phase (0..1 within the cycle).
  void Sample(float phase, bool loop, BodyPose& outPose) const;
  // The root's place at a phase; zero when the clip does not carry the root.
  Vec3 RootAt(float phase) const;
  // The root's move from phase from (0..1) to phase to, which for a loop may lie cycles on.
  Vec3 RootBetween(float from, float to) const;
  // What one whole cycle moves the root by.
  Vec3 RootPerCycle() const { return carriesRoot ? keys.back().root - keys.front().root : Vec3{}; }
};

// A clip's poses are checked as they are read: a clip name, at least one key, times within 0..1
// and rising, known bone names, finite angles.
template <>
struct FieldCodec<ClipPose> {
  static void Read(const nlohmann::json& j, ClipPose& v, LoadContext& ctx);
  static void Write(const ClipPose& v, std::string& out);
};

// The poses of a table: each as above, and no clip posed twice.
template <>
struct FieldCodec<std::vector<ClipPose>> {
  static void Read(const nlohmann::json& j, std::vector<ClipPose>& v, LoadContext& ctx);
  static void Write(const std::vector<ClipPose>& v, std::string& out);
};

}  // namespace eng
