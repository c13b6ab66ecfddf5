/*
 * Reads clip poses from JSON and samples them by phase. Sampling goes through Bracket, which picks
 * two keys and a share between them, and Blend or a straight line then mixes the pair. Bracket
 * searches by time and so needs the rising key times that Read enforces. The body pose may wrap
 * from the last key to the first, but the root does not: whole cycles are added as RootPerCycle
 * instead.
 */
#include "engine/anim/clip_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/data/field_dumper.h"

namespace eng {
namespace {

constexpr float kMaxDegrees = 3600;
constexpr float kMaxHip = 1;
constexpr float kMaxRoot = 1000;

void Blend(const PoseKey& a, const PoseKey& b, float t, BodyPose& out) {
  for (int i = 0; i < kHumanBoneCount; ++i) {
    out.rotation[i] = Quat::Slerp(a.pose.rotation[i], b.pose.rotation[i], t);
  }
  out.hipOffset = a.pose.hipOffset + (b.pose.hipOffset - a.pose.hipOffset) * t;
}

// The keys around phase and how far between them it lies; for a loop the last key leads back
// to the first, one cycle on.
void Bracket(const std::vector<PoseKey>& keys, float phase, bool loop, int& outA, int& outB,
             float& outT) {
  const int n = static_cast<int>(keys.size());
  // Finds the first key later than phase, so a phase exactly on a key gets that key as A with a
  // share of 0.
  const auto it = std::upper_bound(keys.begin(), keys.end(), phase,
                                   [](float p, const PoseKey& k) { return p < k.time; });
  const int next = static_cast<int>(it - keys.begin());
  if (next == 0) {  // before the first key
    if (!loop || n == 1) {
      outA = outB = 0;
      outT = 0;
      return;
    }
    outA = n - 1;
    outB = 0;
    // The first key is taken one cycle on: with keys at 0.2 and 0.8 the span is 0.4, and phase 0.1
    // counts as 1.1, which lies 0.75 of the way.
    const float span = keys[0].time + 1 - keys[n - 1].time;
    outT = span > 0 ? (phase + 1 - keys[n - 1].time) / span : 0;
    return;
  }
  if (next == n) {  // after the last key
    if (!loop || n == 1) {
      outA = outB = n - 1;
      outT = 0;
      return;
    }
    outA = n - 1;
    outB = 0;
    // The same gap seen from its near side: with keys at 0.2 and 0.8, phase 0.9 lies 0.25 of the
    // way. Keys at both 0 and 1 leave no gap, and the zero span then holds the last key.
    const float span = keys[0].time + 1 - keys[n - 1].time;
    outT = span > 0 ? (phase - keys[n - 1].time) / span : 0;
    return;
  }
  outA = next - 1;
  outB = next;
  const float span = keys[next].time - keys[next - 1].time;
  outT = span > 0 ? (phase - keys[next - 1].time) / span : 0;
}

float ReadBounded(const nlohmann::json& j, LoadContext& ctx, float limit) {
  return static_cast<float>(codec::ReadDouble(j, ctx, limit));
}

void ReadKey(const nlohmann::json& j, PoseKey& key, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a key pose object, got " + DescribeJson(j));
  // Starting from a fresh key puts each bone at rest, so only the bones named below are turned.
  key = PoseKey{};
  for (const auto& [name, value] : j.items()) {
    LoadContext::FieldScope scope(ctx, name);
    if (name == "time") {
      const float t = ReadBounded(value, ctx, 1);
      if (t < 0) ctx.Fail("must lie between 0 and 1, got " + DescribeJson(value));
      key.time = t;
    } else if (name == "hip") {
      key.pose.hipOffset = ReadBounded(value, ctx, kMaxHip);
    } else if (name == "root") {
      float v[3];
      codec::ReadFloats(value, ctx, v, 3);
      for (const float f : v) {
        if (!std::isfinite(f) || std::fabs(f) > kMaxRoot) ctx.Fail("root lies too far away");
      }
      key.root = {v[0], v[1], v[2]};
      // Read counts these flags to tell whether the clip carries the root.
      key.hasRoot = true;
    } else if (name == "bones") {
      if (!value.is_object())
        ctx.Fail("expected bone names with Euler angles, got " + DescribeJson(value));
      for (const auto& [boneName, angles] : value.items()) {
        LoadContext::FieldScope boneScope(ctx, boneName);
        HumanBone bone;
        if (!BoneFromName(boneName, bone)) ctx.Fail("no humanoid bone of that name");
        float e[3];
        codec::ReadFloats(angles, ctx, e, 3);
        for (const float f : e) {
          if (!std::isfinite(f) || std::fabs(f) > kMaxDegrees) ctx.Fail("angle out of range");
        }
        key.pose.rotation[static_cast<int>(bone)] = Quat::Euler(e[0], e[1], e[2]);
      }
    } else {
      ctx.Fail("no such field");
    }
  }
}

}  // namespace

void ClipPose::Sample(float phase, bool loop, BodyPose& outPose) const {
  if (keys.empty()) {
    outPose = BodyPose();
    return;
  }
  int a = 0, b = 0;
  float t = 0;
  Bracket(keys, phase, loop, a, b, t);
  Blend(keys[a], keys[b], t, outPose);
}

Vec3 ClipPose::RootAt(float phase) const {
  if (!carriesRoot || keys.empty()) return {};
  int a = 0, b = 0;
  float t = 0;
  // Never looped: blending from the last key back to the first would drag the body back to where
  // the clip began. Before the first key and after the last one the root holds still.
  Bracket(keys, phase, false, a, b, t);
  return keys[a].root + (keys[b].root - keys[a].root) * t;
}

Vec3 ClipPose::RootBetween(float from, float to) const {
  if (!carriesRoot) return {};
  // Splits off the whole cycles, also when playing backwards. If the root runs evenly from 0 to 2
  // over keys at 0 and 1, going from 0.9 to 1.2 gives 0.4 - 1.8 + 2 = 0.6; from 0.1 to -0.2 the
  // floor is -1 and the result is 1.6 - 0.2 - 2 = -0.6.
  const float whole = std::floor(to);
  return RootAt(to - whole) - RootAt(from) + RootPerCycle() * whole;
}

void FieldCodec<ClipPose>::Read(const nlohmann::json& j, ClipPose& v, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a clip pose object, got " + DescribeJson(j));
  v = ClipPose{};
  for (const auto& [name, value] : j.items()) {
    if (name != "clip" && name != "keys") {
      LoadContext::FieldScope scope(ctx, name);
      ctx.Fail("no such field");
    }
  }
  {
    LoadContext::FieldScope scope(ctx, "clip");
    const auto it = j.find("clip");
    // This relies on Fail not returning, as the next line reads through the iterator.
    if (it == j.end()) ctx.Fail("a clip pose names its clip");
    v.clip = codec::ReadString(*it, ctx);
    if (v.clip.empty()) ctx.Fail("a clip pose names its clip");
  }
  LoadContext::FieldScope scope(ctx, "keys");
  const auto it = j.find("keys");
  if (it == j.end() || !it->is_array() || it->empty())
    ctx.Fail("a clip pose needs at least one key");
  v.keys.resize(it->size());
  int withRoot = 0;
  for (std::size_t i = 0; i < it->size(); ++i) {
    LoadContext::FieldScope keyScope(ctx, i);
    ReadKey((*it)[i], v.keys[i], ctx);
    // Equal times are refused too, which keeps the span between neighbouring keys above 0.
    if (i > 0 && !(v.keys[i].time > v.keys[i - 1].time)) {
      ctx.Fail("key times must rise");
    }
    withRoot += v.keys[i].hasRoot ? 1 : 0;
  }
  // In a mixed clip, a key without a root would count as standing at the default place and make
  // the body jump there and back.
  if (withRoot != 0 && withRoot != static_cast<int>(v.keys.size())) {
    ctx.Fail("either every key says where the root is or none does");
  }
  v.carriesRoot = withRoot > 0;
}

// Writes a summary with the number of keys in place of the keys, so Read cannot load it back.
void FieldCodec<ClipPose>::Write(const ClipPose& v, std::string& out) {
  out += "{clip: ";
  codec::WriteQuoted(v.clip, out);
  out += ", keys: ";
  codec::WriteSigned(static_cast<std::int64_t>(v.keys.size()), out);
  out += '}';
}

void FieldCodec<std::vector<ClipPose>>::Read(const nlohmann::json& j, std::vector<ClipPose>& v,
                                             LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array of clip poses, got " + DescribeJson(j));
  v.clear();
  v.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::FieldScope scope(ctx, i);
    FieldCodec<ClipPose>::Read(j[i], v[i], ctx);
    // Compares with the earlier entries only, so the message points at the first pose of that
    // clip.
    for (std::size_t k = 0; k < i; ++k) {
      if (v[k].clip == v[i].clip) {
        ctx.Fail("clip \"" + v[i].clip + "\" is already posed at [" + std::to_string(k) + "]");
      }
    }
  }
}

void FieldCodec<std::vector<ClipPose>>::Write(const std::vector<ClipPose>& v, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i != 0) out += ", ";
    FieldCodec<ClipPose>::Write(v[i], out);
  }
  out += ']';
}

}  // namespace eng
