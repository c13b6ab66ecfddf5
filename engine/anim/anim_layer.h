#pragma once
// One layer of an animation player. A play on a layer cross-fades from what it was playing over
// the transition's fade; the states it replaces fade out silently. Layers are blended in index
// order: an override layer (the default) replaces what is below it by its weight, an additive one
// adds on top; a mask limits the layer to parts of the body, and only layers that drive the root
// contribute root motion. Layers are owned by their player and live as long as it does.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/math/vec3.h"

namespace eng {

class AnimationPlayer;
class AvatarMask;
class PoseSum;
struct ClipPose;
class ClipTable;
struct ClipTransition;
struct LinearMixerTransition;
struct MixerTransition2D;
struct TransitionTiming;

namespace detail {
class PlayingState;
enum class StateKind : std::uint8_t;
}  // namespace detail

class AnimLayer {
 public:
  // More states than this at once (rapid plays under long fades) drop the faintest fading one.
  static constexpr int kMaxStates = 8;

  ~AnimLayer();
  AnimLayer(const AnimLayer&) = delete;
  AnimLayer& operator=(const AnimLayer&) = delete;

  int index() const { return index_; }

  // An empty handle, with an error, when the transition does not fit the player's clip table.
  AnimState Play(const ClipTransition& transition);
  LinearMixerState Play(const LinearMixerTransition& transition);
  MixerState2D Play(const MixerTransition2D& transition);
  // Removes every state at once, without callbacks. The weight stays.
  void Stop();

  float weight() const { return weight_; }
  void SetWeight(float weight);  // clamped to [0, 1]; NaN is refused with an error
  bool isAdditive() const { return additive_; }
  void SetAdditive(bool additive) { additive_ = additive; }
  const AvatarMask* mask() const { return mask_; }
  void SetMask(const AvatarMask* mask) { mask_ = mask; }  // null: the whole body
  bool DrivesRoot() const;

  // The state the layer plays now (empty when none): what the window shows by name and phase.
  AnimState CurrentState() const;
  bool IsPlaying() const { return current_ >= 0; }
  int stateCount() const { return static_cast<int>(playing_.size()); }  // fading ones too

 private:
  friend class AnimationPlayer;
  friend class AnimState;

  AnimLayer(AnimationPlayer& owner, int index);

  // The state to play into: the one already playing source (continued unless a start time is
  // given) or a fresh one; every other state fades out and loses its callbacks.
  detail::PlayingState* Begin(detail::StateKind kind, const void* source, int clip,
                              const TransitionTiming& timing, int& slot, bool& fresh);
  void Finish(detail::PlayingState& state, const TransitionTiming& timing, bool fresh);
  int FindPlaying(detail::StateKind kind, const void* source, int clip) const;
  int TakeFreeSlot();
  void Release(int slot);
  detail::PlayingState* StateAt(int slot, std::uint32_t serial) const;
  const ClipTable* Table() const;  // the owner's, or null after an error

  // Moves every state on; returns the layer's root displacement, normalised by its total weight,
  // and that total (at most 1).
  Vec3 Advance(float dt, const ClipTable& table, const std::vector<const ClipPose*>& poses,
               float& totalWeight);
  // Adds the pose of every state, by its weight (and a mixer's children by theirs).
  void SumPose(const std::vector<const ClipPose*>& poses, PoseSum& ioSum) const;
  bool NeedsAdvance() const;

  AnimationPlayer& owner_;
  int index_;
  float weight_ = 1;
  bool additive_ = false;
  const AvatarMask* mask_ = nullptr;
  std::vector<std::unique_ptr<detail::PlayingState>> pool_;
  std::vector<int> playing_;  // slots in use, oldest first
  int current_ = -1;
};

}  // namespace eng
