#pragma once
// The inside of one state on an animation layer: a clip or a mixer of clips, its time, speed and
// fade, and the callbacks of the current play. States are pooled per layer and reused, so that
// playing allocates nothing once the pool has grown; every play gets a new serial, which is how
// handles to an earlier play read as stale. Not for use outside engine/anim.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_event_handler.h"
#include "engine/anim/event_sweep.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng {
class ClipTable;
class PoseSum;
struct ClipPose;
}  // namespace eng

namespace eng::detail {

enum class StateKind : std::uint8_t { Clip, LinearMixer, Mixer2D };

struct EventBinding {
  std::string name;
  AnimEventHandler handler;  // empty: no binding, the event goes to the animated object
  bool running = false;      // moved out while it runs; put back unless replaced meanwhile
};

class PlayingState {
 public:
  // Room for a run cycle's mixer kept from the start, so that the first mixer a state plays in
  // the middle of a fight does not allocate.
  static constexpr std::size_t kPreparedMixerChildren = 4;
  PlayingState() {
    childClips.reserve(kPreparedMixerChildren);
    thresholds.reserve(kPreparedMixerChildren);
    childWeights.reserve(kPreparedMixerChildren);
  }

  // --- what plays ---
  void SetClip(const ClipTable& table, int clip);
  // Children are clip indexes; thresholds (linear) or positions (2D) are set by the caller.
  void SetMixer(StateKind kind, const void* source, std::size_t childCount);
  // Recomputes the children's weights for the parameter and the length, loop flag and leading
  // child that follow from them.
  void RefreshMixer(const ClipTable& table);

  // --- time ---
  void SetNormalizedTime(float t);
  float normalizedTime() const;
  bool AtEnd() const;
  // Moves time and fade on by dt and adds this frame's root displacement (weighted) to motion.
  // With recordSweep the events passed are kept for dispatch.
  // A clip whose poses carry the root moves by them rather than by its velocity.
  void Advance(float dt, const ClipTable& table, const std::vector<const ClipPose*>& poses,
               bool recordSweep, Vec3& motion);
  // Adds this state's pose at its phase, by its weight, to ioSum; clips without poses add none.
  void SumPose(const std::vector<const ClipPose*>& poses, PoseSum& ioSum) const;
  // Nothing left to do: not fading, and stopped at its end with no end callback waiting (or
  // held at speed 0).
  bool Settled() const;

  // --- callbacks ---
  void DropCallbacks();
  EventBinding* FindBinding(std::string_view name);
  void SetBinding(std::string_view name, AnimEventHandler handler);

  void FadeTo(float target, float duration);
  bool Faded() const { return targetWeight == 0 && weight == 0; }

  StateKind kind = StateKind::Clip;
  const void* source = nullptr;  // the mixer transition played, so a replay finds its state
  std::uint32_t serial = 0;
  bool inUse = false;

  int clip = -1;  // the clip, or the leading child of a mixer (whose events and name show)
  std::vector<int> childClips;
  std::vector<float> thresholds;
  std::vector<Vec2> positions;
  std::vector<float> childWeights;
  Vec2 parameter;  // x only for a linear mixer

  float length = 1;  // seconds; for a mixer the weighted length of its children
  bool loop = false;
  float phase = 0;  // within the cycle: [0, 1) looping, [0, 1] otherwise
  std::int64_t cycles = 0;
  float speed = 1;
  bool freshTime = true;
  bool endFired = false;
  bool cycleWarned = false;

  float weight = 0;
  float targetWeight = 1;
  float fadeRate = 0;  // weight per second; 0 when not fading

  std::vector<EventBinding> bindings;
  std::function<void()> onEnd;

  EventSweep sweep;
  bool swept = false;

 private:
  Vec3 RootDisplacement(const ClipTable& table, const std::vector<const ClipPose*>& poses,
                        float from, float to) const;
};

}  // namespace eng::detail
