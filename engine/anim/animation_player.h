#pragma once
// The animation-playback component: plays clips and mixers of its clip table on layers, fires
// their named events and end callbacks, and hands root motion to its animator. Players advance
// once per frame in the animation phase (after tweens, before LateUpdate), by the scaled frame
// time or, when set, the unscaled one; only enabled players with something to play are visited.
// Several players may work on one object tree, each with its own table and animator.
//
// Events go to the playing state's handler of that name if it has one, else to the operations
// of that name on the components of the animated object: the animator's object, or the player's
// own when it has no animator.
//
// A character's clips may be spread over several tables ("clipTables"): they are looked up in
// order after "clips", the first table holding a name giving the clip. The tables are joined once
// when the player wakes, so a lookup costs the same as in one table.
//
// Poses come from the pose tables ("poses"), by clip name: every frame the states of each layer
// are mixed by their weights, the layers laid over each other in order (by weight, within their
// masks, additive ones turning on top), and the animator's rig turned to the result. A clip with
// poses that say where the root goes moves the body by them instead of by its steady velocity.
//
// A disabled player keeps its states and goes on from there when enabled again.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_layer.h"
#include "engine/anim/anim_state.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_table.h"
#include "engine/anim/clip_transition.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/anim/mixer_transition_2d.h"
#include "engine/anim/pose_table.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace eng {

class AnimationSystem;

class AnimationPlayer : public Component {
  SF_TYPE(AnimationPlayer)

  template <class V>
  void Fields(V& v) {
    v("clips", clips_);
    v("clipTables", clipTables_);
    v("animator", animator_);
    v("unscaledTime", unscaledTime_);
    v("playOnEnable", playOnEnable_);
    v("poses", poseTables_);
  }

  static constexpr int kMaxLayers = 16;

  AnimationPlayer();
  ~AnimationPlayer() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // On layer 0.
  AnimState Play(const ClipTransition& transition);
  LinearMixerState Play(const LinearMixerTransition& transition);
  MixerState2D Play(const MixerTransition2D& transition);

  // Made on first use, with those below it. An index outside [0, kMaxLayers) throws
  // std::out_of_range.
  AnimLayer& Layer(int index);
  int layerCount() const { return static_cast<int>(layers_.size()); }
  void Stop();  // every layer
  bool IsPlaying() const;

  // The table the player plays from: "clips" alone, or it joined with "clipTables".
  const ClipTable* clips() const { return joined_ ? joined_.get() : clips_; }
  // The tables as set: "clips" first, then "clipTables" (nulls left out). Unlike clips() this
  // needs no waking.
  std::vector<const ClipTable*> sourceTables() const;
  // Whether one of those tables holds the clip, and their names joined by "+"; no waking needed.
  bool SourcesHold(const std::string& clip) const;
  std::string sourcesLabel() const;
  // What error lines call the table: its name, or the joined tables' names.
  const std::string& clipsLabel() const;
  // Both stop everything: the states name clips of the old table. SetClips drops the list.
  void SetClips(ClipTable* table);
  void SetClipTables(ClipTable* first, const std::vector<ClipTable*>& more);
  // The poses of the clip at that index of clips(), or null when no pose table has it.
  const ClipPose* PoseOf(int clip) const;
  const std::vector<PoseTable*>& poseTables() const { return poseTables_; }
  void SetPoseTables(const std::vector<PoseTable*>& tables);
  // The body as the last frame posed it (the rest pose before any).
  const BodyPose& pose() const { return pose_; }
  Animator* animator() const { return animator_.Get(); }
  void SetAnimator(Animator* animator) { animator_ = animator; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Where unhandled events go.
  GameObject& animatedObject() const;
  // Whether the player is among those visited each frame (for tests and the developer overlay).
  bool isAdvancing() const { return activeIndex_ >= 0; }

 private:
  friend class AnimLayer;
  friend class AnimState;
  friend class AnimationSystem;

  detail::PlayingState* ResolveState(int layer, int slot, std::uint32_t serial) const;
  std::uint32_t NextSerial() { return ++serial_; }
  void Wake();
  bool NeedsAdvance() const;

  // One frame: time, fades and root motion of every layer, then the events and end callbacks
  // of each layer's current state. Returns without touching the player if a callback
  // destroyed it.
  void Advance(float dt);
  void ApplyRootMotion(const Vec3& localDelta, float dt);
  bool DispatchLayer(int layer);
  void FireEvent(int layer, int slot, std::uint32_t serial, const ClipEvent& event);
  static void FireEnd(detail::PlayingState& state);
  // Reads the slot table only, so it may be asked after a callback that destroyed the player.
  static bool StillHere(ObjectHandle self);

  void JoinTables();
  void IndexPoses();
  // Mixes every layer into pose_ and turns the animator's rig to it.
  void PoseBody();

  ClipTable* clips_ = nullptr;  // an asset: lives for the run
  std::vector<ClipTable*> clipTables_;
  std::unique_ptr<ClipTable> joined_;  // set when clipTables_ is not empty
  std::string joinedLabel_;
  std::vector<PoseTable*> poseTables_;        // assets: live for the run
  std::vector<const ClipPose*> posesByClip_;  // by clip index of clips()
  BodyPose pose_;
  Ref<Animator> animator_;
  bool unscaledTime_ = false;
  // The clip a character stands in when nothing else plays it (none: no clip).
  ClipTransition playOnEnable_;

  std::vector<std::unique_ptr<AnimLayer>> layers_;
  std::uint32_t serial_ = 0;
  AnimationSystem* system_ = nullptr;  // the world's, which outlives its objects; while enabled
  int activeIndex_ = -1;               // place in the system's active list
};

}  // namespace eng
