/*
 * Drives a character's layers through each frame: time and fades first, then the pose, root
 * motion, and last the events and end callbacks. The player sits in the system's active list only
 * while it is enabled and has work; OnEnable and Wake put it there, OnDisable and Advance take it
 * out. States refer to clips by index into clips(), so changing the clip tables stops the layers
 * before the joined table and pose index are rebuilt. Callbacks may replace states or destroy the
 * player, so dispatch finds both again after each one.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/avatar_mask.h"
#include "engine/anim/playing_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/slot_table.h"
#include "engine/core/world.h"

SF_REGISTER(eng::AnimationPlayer, "Eng.AnimationPlayer", SF_BASES(eng::Component));

namespace eng {

using detail::EventBinding;
using detail::PlayingState;

AnimationPlayer::AnimationPlayer() = default;

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::Awake() { JoinTables(); }

void AnimationPlayer::OnEnable() {
  // Set before Play, because Wake ignores a player that has no system.
  system_ = &AnimationSystem::Of(world());
  // States kept from before a disable take precedence, so enabling again does not restart the
  // default clip.
  if (playOnEnable_.HasClip() && !IsPlaying()) Play(playOnEnable_);
  if (NeedsAdvance()) system_->Activate(*this);
}

void AnimationPlayer::OnDisable() {
  if (system_) system_->Deactivate(*this);
  system_ = nullptr;
}

AnimState AnimationPlayer::Play(const ClipTransition& transition) {
  return Layer(0).Play(transition);
}

LinearMixerState AnimationPlayer::Play(const LinearMixerTransition& transition) {
  return Layer(0).Play(transition);
}

MixerState2D AnimationPlayer::Play(const MixerTransition2D& transition) {
  return Layer(0).Play(transition);
}

AnimLayer& AnimationPlayer::Layer(int index) {
  if (index < 0 || index >= kMaxLayers) {
    throw std::out_of_range("animation layer " + std::to_string(index) + " of '" +
                            gameObject().name() + "': layers run from 0 to " +
                            std::to_string(kMaxLayers - 1));
  }
  // Fills the gap from below, so a layer's index equals its place in the vector: Layer(3) on a new
  // player makes 0, 1, 2 and 3. Plain new is used because the constructor is private to
  // AnimLayer's friends, which make_unique is not.
  while (layerCount() <= index) {
    layers_.push_back(std::unique_ptr<AnimLayer>(new AnimLayer(*this, layerCount())));
  }
  return *layers_[index];
}

void AnimationPlayer::Stop() {
  for (const auto& layer : layers_) layer->Stop();
}

bool AnimationPlayer::IsPlaying() const {
  for (const auto& layer : layers_) {
    if (layer->IsPlaying()) return true;
  }
  return false;
}

void AnimationPlayer::SetClips(ClipTable* table) {
  // Setting the same lone table again interrupts nothing. With a joined list present the call goes
  // on even for the same table, since the list has to be dropped.
  if (table == clips_ && clipTables_.empty()) return;
  Stop();
  clips_ = table;
  clipTables_.clear();
  JoinTables();
}

void AnimationPlayer::SetClipTables(ClipTable* first, const std::vector<ClipTable*>& more) {
  Stop();
  clips_ = first;
  clipTables_ = more;
  JoinTables();
}

void AnimationPlayer::SetPoseTables(const std::vector<PoseTable*>& tables) {
  poseTables_ = tables;
  IndexPoses();
}

// Resolves names once, so that PoseOf and the frame's mixing need only an index. Earlier pose
// tables win, and a clip found in none keeps null. Must run again whenever clips() or the pose
// tables change.
void AnimationPlayer::IndexPoses() {
  posesByClip_.clear();
  const ClipTable* table = clips();
  if (!table) return;
  posesByClip_.resize(static_cast<std::size_t>(table->clipCount()), nullptr);
  for (int i = 0; i < table->clipCount(); ++i) {
    for (const PoseTable* poses : poseTables_) {
      if (!poses) continue;
      if (const ClipPose* found = poses->Find(table->clip(i).name)) {
        posesByClip_[static_cast<std::size_t>(i)] = found;
        break;
      }
    }
  }
}

const ClipPose* AnimationPlayer::PoseOf(int clip) const {
  if (clip < 0 || clip >= static_cast<int>(posesByClip_.size())) return nullptr;
  return posesByClip_[static_cast<std::size_t>(clip)];
}

void AnimationPlayer::JoinTables() {
  joined_.reset();
  joinedLabel_.clear();
  if (clipTables_.empty()) {
    IndexPoses();
    return;
  }
  joinedLabel_ = sourcesLabel();
  // Has to precede IndexPoses, which numbers its entries by clips(), and that returns the joined
  // table once it is set.
  joined_ = ClipTable::Join(sourceTables());
  IndexPoses();
}

std::vector<const ClipTable*> AnimationPlayer::sourceTables() const {
  std::vector<const ClipTable*> sources;
  if (clips_) sources.push_back(clips_);
  for (const ClipTable* table : clipTables_) {
    if (table) sources.push_back(table);
  }
  return sources;
}

bool AnimationPlayer::SourcesHold(const std::string& clip) const {
  for (const ClipTable* table : sourceTables()) {
    if (table->Find(clip) >= 0) return true;
  }
  return false;
}

std::string AnimationPlayer::sourcesLabel() const {
  std::string label;
  for (const ClipTable* table : sourceTables()) {
    if (!label.empty()) label += "+";
    label += table->name();
  }
  return label;
}

const std::string& AnimationPlayer::clipsLabel() const {
  // Returned by reference, so the empty case needs a string that outlives the call.
  static const std::string kNone;
  if (joined_) return joinedLabel_;
  return clips_ ? clips_->name() : kNone;
}

GameObject& AnimationPlayer::animatedObject() const {
  const Animator* a = animator_.Get();
  return a ? a->gameObject() : gameObject();
}

PlayingState* AnimationPlayer::ResolveState(int layer, int slot, std::uint32_t serial) const {
  // Unlike Layer, a bad index gives null here and makes no layers, so looking up an old handle has
  // no side effects.
  if (layer < 0 || layer >= layerCount()) return nullptr;
  return layers_[layer]->StateAt(slot, serial);
}

void AnimationPlayer::Wake() {
  if (system_ && activeIndex_ < 0 && NeedsAdvance()) system_->Activate(*this);
}

bool AnimationPlayer::NeedsAdvance() const {
  for (const auto& layer : layers_) {
    if (layer->NeedsAdvance()) return true;
  }
  return false;
}

bool AnimationPlayer::StillHere(ObjectHandle self) { return SlotTable::Resolve(self) != nullptr; }

void AnimationPlayer::Advance(float dt) {
  const ClipTable* table = clips();
  if (!table) {  // nothing can play without a table; SetClips stopped what did
    if (system_) system_->Deactivate(*this);
    return;
  }
  Vec3 motion;
  for (const auto& layer : layers_) {
    float share = 0;
    const Vec3 layerMotion = layer->Advance(dt, *table, posesByClip_, share);
    share *= layer->weight();
    // Moves the motion so far towards this layer's by its share: 2 forward from below and 4 from a
    // layer with share 0.5 give 2 + (4 - 2) * 0.5 = 3. The share is the states' total weight times
    // the layer's weight, so a half-faded layer at weight 0.5 counts for 0.25.
    if (share > 0 && layer->DrivesRoot()) motion += (layerMotion - motion) * share;
  }
  PoseBody();
  // Copied while the player surely exists; after a call that may destroy it, only this local can
  // be asked about.
  const ObjectHandle self = handle();
  ApplyRootMotion(motion, dt);
  if (!StillHere(self)) return;
  // The count is read afresh on each pass because a callback may add layers, and growth of the
  // vector would invalidate a range loop's iterators.
  for (int i = 0; i < layerCount(); ++i) {
    if (!DispatchLayer(i)) return;
  }
  // Comes after the callbacks, since one of them may have started a new play.
  if (system_ && !NeedsAdvance()) system_->Deactivate(*this);
}

void AnimationPlayer::PoseBody() {
  Animator* rig = animator_.Get();
  if (!rig || !rig->hasRig()) return;
  // Starts from a fresh pose each frame; otherwise additive layers would pile up on the last
  // result.
  pose_ = BodyPose();
  PoseSum sum;
  BodyPose layerPose;
  for (const auto& layer : layers_) {
    sum.Clear();
    layer->SumPose(posesByClip_, sum);
    // State weights adding up to 1.3 count as 1, so a layer at 0.5 still gets 0.5. The negated
    // test below also skips NaN.
    const float weight = std::min(sum.weight(), 1.0f) * layer->weight();
    if (!(weight > 0)) continue;
    sum.Result(layerPose);
    bool included[kHumanBoneCount];
    const AvatarMask* mask = layer->mask();
    for (int b = 0; b < kHumanBoneCount; ++b) {
      included[b] = !mask || mask->Includes(BonePart(static_cast<HumanBone>(b)));
    }
    const bool hips = !mask || mask->Includes(AvatarPart::Body);
    if (layer->isAdditive()) {
      AddPose(layerPose, weight, included, hips, pose_);
    } else {
      OverridePose(layerPose, weight, included, hips, pose_);
    }
  }
  rig->ApplyPose(pose_);
}

void AnimationPlayer::ApplyRootMotion(const Vec3& localDelta, float dt) {
  if (localDelta.SqrMagnitude() <= 0) return;
  if (Animator* a = animator_.Get()) a->ApplyRootMotion(localDelta, dt);
}

bool AnimationPlayer::DispatchLayer(int layerIndex) {
  AnimLayer& layer = *layers_[layerIndex];
  if (layer.current_ < 0) return true;
  const int slot = layer.current_;
  PlayingState& state = *layer.pool_[slot];
  if (!state.swept) return true;
  // Cleared before anything runs, so one sweep is dispatched once. Serial and sweep are copied
  // because a callback may release the state, and the reference is not used once the sweep begins.
  state.swept = false;
  const std::uint32_t serial = state.serial;
  const EventSweep sweep = state.sweep;
  if (SweepIsTruncated(sweep) && !state.cycleWarned) {
    state.cycleWarned = true;
    Log::Warning("AnimationPlayer of '" + gameObject().name() + "': clip \"" +
                 clips()->clip(state.clip).name + "\" wrapped more than " +
                 std::to_string(kMaxSweepCycles) + " times in one frame; events skipped");
  }
  // The events of the leading clip; the table outlives anything a callback can do here.
  const std::vector<ClipEvent>& events = clips()->clip(state.clip).events;
  const ObjectHandle self = handle();
  bool gone = false;
  // A null event marks the clip's end. Returning false ends the sweep: a lost player or disabled
  // component also ends dispatch for later layers, while a replaced state ends only this layer's
  // events.
  SweepEvents(events, sweep, [&](const ClipEvent* event) {
    if (event) {
      FireEvent(layerIndex, slot, serial, *event);
    } else if (PlayingState* s = ResolveState(layerIndex, slot, serial)) {
      FireEnd(*s);
    }
    if (!StillHere(self) || !isActiveAndEnabled()) {
      gone = true;
      return false;
    }
    return ResolveState(layerIndex, slot, serial) != nullptr;
  });
  return !gone;
}

void AnimationPlayer::FireEvent(int layer, int slot, std::uint32_t serial, const ClipEvent& event) {
  PlayingState* s = ResolveState(layer, slot, serial);
  if (!s) return;
  EventBinding* binding = s->FindBinding(event.name);
  if (!binding || !binding->handler) {
    world().CallOperation(animatedObject(), event.name, event.argument);
    return;
  }
  // The handler runs from a local, so that it may replace or clear its own binding (or stop the
  // state) while it runs; it goes back unless that happened.
  const ObjectHandle self = handle();
  AnimEventHandler handler = std::move(binding->handler);
  binding->handler = nullptr;
  binding->running = true;
  handler(event);
  if (!StillHere(self)) return;
  // Looked up again because the handler may have stopped the state or changed its bindings,
  // leaving the earlier pointers stale.
  PlayingState* after = ResolveState(layer, slot, serial);
  EventBinding* again = after ? after->FindBinding(event.name) : nullptr;
  if (again && again->running) {
    again->handler = std::move(handler);
    again->running = false;
  }
}

// The callback is moved out and the flag set before the call, so it may set a new end callback,
// rewind or stop the state. Nothing touches the state afterwards.
void AnimationPlayer::FireEnd(PlayingState& state) {
  std::function<void()> callback = std::move(state.onEnd);
  state.onEnd = nullptr;
  state.endFired = true;
  if (callback) callback();
}

}  // namespace eng
