/*
 * Runs one clip or mixer: SetClip or SetMixer chooses what plays, Advance moves fade and time and
 * adds root displacement, and SumPose samples at the phase reached. Time is split into whole
 * cycles and a phase, so a long-running loop keeps its precision within the cycle. After SetMixer
 * the caller fills in the children and their thresholds or positions, then calls RefreshMixer,
 * which derives the weights and the length that the other steps use.
 */
#include "engine/anim/playing_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/body_pose.h"
#include "engine/anim/clip_pose.h"
#include "engine/anim/clip_table.h"
#include "engine/anim/mixer_weights.h"
#include "engine/math/mathf.h"

namespace eng::detail {
namespace {

// Whole cycles as an integer, without overflowing on absurd values.
std::int64_t WholeCycles(float f) {
  // Well inside the 64-bit range; converting a float beyond that range to an integer is undefined.
  constexpr float kLimit = 1e15f;
  return static_cast<std::int64_t>(std::clamp(f, -kLimit, kLimit));
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Compares against the room left instead of adding first, since signed overflow is undefined.
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

}  // namespace

void PlayingState::SetClip(const ClipTable& table, int clipIndex) {
  kind = StateKind::Clip;
  source = nullptr;
  clip = clipIndex;
  // Clearing keeps the vectors' capacity, so a reused state need not allocate again for its next
  // mixer.
  childClips.clear();
  thresholds.clear();
  positions.clear();
  childWeights.clear();
  const AnimClip& c = table.clip(clipIndex);
  length = c.length;
  loop = c.loop;
}

// Leaves clip, length and loop as the previous play set them until RefreshMixer runs.
void PlayingState::SetMixer(StateKind mixerKind, const void* mixerSource, std::size_t childCount) {
  kind = mixerKind;
  source = mixerSource;
  // Entries of an earlier mixer survive the resize, so the caller must overwrite every child.
  childClips.resize(childCount);
  thresholds.resize(mixerKind == StateKind::LinearMixer ? childCount : 0);
  positions.resize(mixerKind == StateKind::Mixer2D ? childCount : 0);
  childWeights.assign(childCount, 0.0f);
}

void PlayingState::RefreshMixer(const ClipTable& table) {
  if (kind == StateKind::LinearMixer) {
    LinearMixerWeights(thresholds, parameter.x, childWeights);
  } else if (kind == StateKind::Mixer2D) {
    CartesianMixerWeights(positions, parameter, childWeights);
  } else {
    return;
  }
  // The length is the weighted mean: 1.0 s at weight 0.75 and 0.6 s at 0.25 give 0.9 s.
  length = 0;
  loop = true;
  clip = childClips.empty() ? -1 : childClips[0];
  float heaviest = -1;
  for (std::size_t i = 0; i < childClips.size(); ++i) {
    const AnimClip& c = table.clip(childClips[i]);
    length += childWeights[i] * c.length;
    // A single non-looping child stops the whole mixer from looping, even at weight 0.
    loop = loop && c.loop;
    // Strictly greater, so the earlier child leads on a tie.
    if (childWeights[i] > heaviest) {
      heaviest = childWeights[i];
      clip = childClips[i];
    }
  }
  // Weights sum to 1 and lengths are positive, so this guards only against rounding to 0.
  if (!(length > 0)) length = std::numeric_limits<float>::min();
}

void PlayingState::SetNormalizedTime(float t) {
  if (loop) {
    // Floor keeps the phase non-negative for negative times too: 2.25 becomes cycle 2, phase 0.25,
    // and -0.25 becomes cycle -1, phase 0.75.
    const float whole = std::floor(t);
    phase = t - whole;
    cycles = WholeCycles(whole);
    if (phase >= 1) {  // rounding of a value just below a whole number
      phase = 0;
      cycles = SaturatingAdd(cycles, 1);
    }
  } else {
    phase = Mathf::Clamp01(t);
    cycles = 0;
  }
  // Marks the time as set rather than reached, which the next sweep records; until then Settled
  // stays false. Clearing endFired lets the end callback fire again.
  freshTime = true;
  endFired = false;
}

float PlayingState::normalizedTime() const { return static_cast<float>(cycles) + phase; }

// Playing backwards, the end is phase 0. A speed of 0 counts as forwards, and a loop has no end.
bool PlayingState::AtEnd() const { return !loop && (speed >= 0 ? phase >= 1 : phase <= 0); }

void PlayingState::Advance(float dt, const ClipTable& table,
                           const std::vector<const ClipPose*>& poses, bool recordSweep,
                           Vec3& motion) {
  // The fade moves first, so this frame's displacement is scaled by the new weight.
  if (fadeRate > 0) {
    weight = Mathf::MoveTowards(weight, targetWeight, fadeRate * dt);
    if (weight == targetWeight) fadeRate = 0;
  }
  const float from = phase;
  // Left unwrapped for a loop so that the sweep and the displacement cover the whole step. With
  // length 0.8, dt 0.1 and speed 1 the step is 0.125, taking phase 0.95 to 1.075, stored below as
  // one more cycle and phase 0.075.
  float to = from + dt * speed / length;
  if (!loop) to = Mathf::Clamp01(to);
  // Must be filled before freshTime is cleared; the last value says whether an end callback is
  // still waiting.
  sweep = {from, to, loop, freshTime, onEnd != nullptr && !endFired};
  swept = recordSweep;
  freshTime = false;
  motion += RootDisplacement(table, poses, from, to) * weight;
  if (loop) {
    float whole = std::floor(to);
    phase = to - whole;
    // A tiny negative value can round to a phase of exactly 1, which would break the [0, 1) range.
    if (phase >= 1) {
      phase = 0;
      whole += 1;
    }
    cycles = SaturatingAdd(cycles, WholeCycles(whole));
  } else {
    phase = to;
  }
}

bool PlayingState::Settled() const {
  if (fadeRate > 0 || weight != targetWeight || freshTime) return false;
  if (onEnd && !endFired && AtEnd()) return false;  // it fires at the next advance
  // A loop at any speed other than 0 therefore never settles.
  return speed == 0 || AtEnd();
}

namespace {

// Gives null for an index outside the list, including the -1 of a state without a clip.
const ClipPose* PoseAt(const std::vector<const ClipPose*>& poses, int clip) {
  if (clip < 0 || clip >= static_cast<int>(poses.size())) return nullptr;
  return poses[static_cast<std::size_t>(clip)];
}

}  // namespace

// Returns the displacement before the state's own weight, which Advance applies.
Vec3 PlayingState::RootDisplacement(const ClipTable& table,
                                    const std::vector<const ClipPose*>& poses, float from,
                                    float to) const {
  const float normalizedDelta = to - from;
  if (normalizedDelta == 0) return Vec3::zero;
  if (kind == StateKind::Clip) {
    const ClipPose* pose = PoseAt(poses, clip);
    if (pose && pose->carriesRoot) return pose->RootBetween(from, to);
    const AnimClip& c = table.clip(clip);
    // rootMotion is per second, so the normalized step is turned back into seconds: 5 per second *
    // 0.8 s * 0.125 = 0.5.
    return c.rootMotion * (c.length * normalizedDelta);
  }
  // The children of a mixer keep in step by normalized time, so each covers its own length's
  // share of the frame.
  Vec3 sum;
  for (std::size_t i = 0; i < childClips.size(); ++i) {
    if (childWeights[i] <= 0) continue;
    const AnimClip& c = table.clip(childClips[i]);
    sum += c.rootMotion * (childWeights[i] * c.length * normalizedDelta);
  }
  return sum;
}

void PlayingState::SumPose(const std::vector<const ClipPose*>& poses, PoseSum& ioSum) const {
  // The negated test also skips a NaN weight.
  if (!(weight > 0)) return;
  BodyPose sampled;
  if (kind == StateKind::Clip) {
    const ClipPose* pose = PoseAt(poses, clip);
    if (!pose) return;
    pose->Sample(phase, loop, sampled);
    ioSum.Add(sampled, weight);
    return;
  }
  for (std::size_t i = 0; i < childClips.size(); ++i) {
    const ClipPose* pose = PoseAt(poses, childClips[i]);
    // A child without poses is left out and its share is not passed to the others, so the state
    // adds less than its full weight.
    if (!pose || !(childWeights[i] > 0)) continue;
    pose->Sample(phase, loop, sampled);
    ioSum.Add(sampled, weight * childWeights[i]);
  }
}

void PlayingState::DropCallbacks() {
  bindings.clear();
  onEnd = nullptr;
}

EventBinding* PlayingState::FindBinding(std::string_view name) {
  for (EventBinding& b : bindings) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

void PlayingState::SetBinding(std::string_view name, AnimEventHandler handler) {
  EventBinding* b = FindBinding(name);
  if (!b) {
    // An empty handler creates no binding, but it does empty an existing one.
    if (!handler) return;
    // Growing the vector can invalidate pointers that FindBinding returned earlier.
    b = &bindings.emplace_back();
    b->name = std::string(name);
  }
  b->handler = std::move(handler);
  // Tells a dispatch in progress that its handler was replaced and must not be put back.
  b->running = false;
}

void PlayingState::FadeTo(float target, float duration) {
  targetWeight = target;
  if (duration > 0 && weight != target) {
    // The rate is taken from the current weight, so an interrupted fade still lasts the full
    // duration: 0.25 to 1 over 0.3 s gives 2.5 per second.
    fadeRate = std::fabs(target - weight) / duration;
  } else {
    weight = target;
    fadeRate = 0;
  }
}

}  // namespace eng::detail
