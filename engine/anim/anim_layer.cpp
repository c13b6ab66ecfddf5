/*
 * Plays clips and mixers on one layer, cross-fading from what played before to what was asked for
 * last. Each Play checks its transition, then Begin picks a pooled state and fades the others out,
 * Play fills in the clip or children, and Finish sets the time, starts the fade-in and wakes the
 * owner. Advance moves the states on and frees those that have faded out. playing_ lists the slots
 * of pool_ in use and current_ is the slot of the latest play, or -1. A handle is a slot plus a
 * serial, and giving the state a new serial cuts old handles off.
 */
#include "engine/anim/anim_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/avatar_mask.h"
#include "engine/anim/playing_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

using detail::PlayingState;
using detail::StateKind;

// Every state a layer can hold is made up front: a fight's cross-fades reach new peaks of
// overlapping clips long after the first frames, and a frame must not allocate for them.
AnimLayer::AnimLayer(AnimationPlayer& owner, int index) : owner_(owner), index_(index) {
  pool_.reserve(kMaxStates);
  for (int i = 0; i < kMaxStates; ++i) pool_.push_back(std::make_unique<PlayingState>());
  playing_.reserve(kMaxStates + 1);
}

// Defined here, where PlayingState is a complete type, as unique_ptr needs in order to delete the
// pooled states.
AnimLayer::~AnimLayer() = default;

void AnimLayer::SetWeight(float weight) {
  // NaN has to be caught before the clamp, which would let it through because every comparison
  // with it is false. Infinities are simply clamped to 0 or 1.
  if (std::isnan(weight)) {
    Log::Error("animation layer " + std::to_string(index_) + " of '" + owner_.gameObject().name() +
               "': a weight of NaN is refused");
    return;
  }
  weight_ = std::clamp(weight, 0.0f, 1.0f);
}

bool AnimLayer::DrivesRoot() const {
  // A layer without a mask counts as covering the whole body, root included; an additive layer
  // does not drive the root whatever its mask says.
  return !additive_ && (mask_ == nullptr || mask_->Includes(AvatarPart::Root));
}

AnimState AnimLayer::CurrentState() const {
  if (current_ < 0) return {};
  return AnimState(owner_, index_, current_, pool_[current_]->serial);
}

const ClipTable* AnimLayer::Table() const {
  if (const ClipTable* table = owner_.clips()) return table;
  Log::Error("AnimationPlayer of '" + owner_.gameObject().name() +
             "' has no clip table to play from");
  return nullptr;
}

namespace {

std::string Describe(const AnimationPlayer& player, const ClipTable&) {
  return "AnimationPlayer of '" + player.gameObject().name() + "' (clip table \"" +
         player.clipsLabel() + "\")";
}

// The clip's index, or -1 after an error naming what was asked for.
int ClipIndex(const AnimationPlayer& player, const ClipTable& table, const std::string& clip) {
  const int index = table.Find(clip);
  if (index < 0) Log::Error(Describe(player, table) + ": no clip \"" + clip + "\"");
  return index;
}

// Works for any transition type whose Problem() returns an empty text when it is fit to play.
template <class Transition>
bool CheckTransition(const AnimationPlayer& player, const ClipTable& table,
                     const Transition& transition) {
  const std::string problem = transition.Problem();
  if (problem.empty()) return true;
  Log::Error(Describe(player, table) + ": cannot play: " + problem);
  return false;
}

}  // namespace

AnimState AnimLayer::Play(const ClipTransition& transition) {
  const ClipTable* table = Table();
  // Every check that can refuse the play stands before Begin, which already fades the other states
  // out; a refused call therefore leaves what is playing untouched and returns an empty handle.
  if (!table || !CheckTransition(owner_, *table, transition)) return {};
  if (!transition.HasClip()) {
    Log::Error(Describe(owner_, *table) + ": the transition names no clip");
    return {};
  }
  const int clip = ClipIndex(owner_, *table, transition.clip);
  if (clip < 0) return {};
  int slot = -1;
  bool fresh = false;
  PlayingState* s = Begin(StateKind::Clip, nullptr, clip, transition, slot, fresh);
  // Has to come between Begin and Finish: Begin does not store the clip in the state, and Finish
  // reads the state's loop flag to choose a start time.
  s->SetClip(*table, clip);
  Finish(*s, transition, fresh);
  return AnimState(owner_, index_, slot, s->serial);
}

LinearMixerState AnimLayer::Play(const LinearMixerTransition& transition) {
  const ClipTable* table = Table();
  if (!table || !CheckTransition(owner_, *table, transition)) return {};
  // All children are looked up before anything changes, so one missing clip refuses the whole
  // mixer and the look-ups further down cannot give -1.
  for (const LinearMixerChild& child : transition.children) {
    if (ClipIndex(owner_, *table, child.clip) < 0) return {};
  }
  int slot = -1;
  bool fresh = false;
  PlayingState* s = Begin(StateKind::LinearMixer, &transition, -1, transition, slot, fresh);
  // Gets the child count before the loop below writes childClips and thresholds by index.
  s->SetMixer(StateKind::LinearMixer, &transition, transition.children.size());
  for (std::size_t i = 0; i < transition.children.size(); ++i) {
    s->childClips[i] = table->Find(transition.children[i].clip);
    s->thresholds[i] = transition.children[i].threshold;
  }
  s->parameter = {transition.defaultParameter, 0};
  // Runs once the children and the parameter are in place, and before Finish sets the time.
  s->RefreshMixer(*table);
  Finish(*s, transition, fresh);
  return LinearMixerState(owner_, index_, slot, s->serial);
}

MixerState2D AnimLayer::Play(const MixerTransition2D& transition) {
  const ClipTable* table = Table();
  if (!table || !CheckTransition(owner_, *table, transition)) return {};
  for (const MixerChild2D& child : transition.children) {
    if (ClipIndex(owner_, *table, child.clip) < 0) return {};
  }
  int slot = -1;
  bool fresh = false;
  PlayingState* s = Begin(StateKind::Mixer2D, &transition, -1, transition, slot, fresh);
  s->SetMixer(StateKind::Mixer2D, &transition, transition.children.size());
  for (std::size_t i = 0; i < transition.children.size(); ++i) {
    s->childClips[i] = table->Find(transition.children[i].clip);
    s->positions[i] = transition.children[i].position;
  }
  s->parameter = transition.defaultParameter;
  s->RefreshMixer(*table);
  Finish(*s, transition, fresh);
  return MixerState2D(owner_, index_, slot, s->serial);
}

// Reuses the state that already plays the same thing, or takes a free slot, and makes it current.
// A reused state keeps its weight and time, so playing a clip again at weight 0.4 fades it on from
// 0.4 instead of from 0. It still gets a new serial and loses its callbacks, so handles from the
// earlier play go empty.
PlayingState* AnimLayer::Begin(StateKind kind, const void* source, int clip,
                               const TransitionTiming& timing, int& slot, bool& fresh) {
  slot = FindPlaying(kind, source, clip);
  fresh = slot < 0;
  if (fresh) slot = TakeFreeSlot();
  // The replaced states fade out with the same duration, silently.
  for (std::size_t i = 0; i < playing_.size();) {
    // The index moves on only when the entry stays, because Release erases it from playing_ and
    // the next one slides into its place. States already on their way out are given the new fade
    // duration too.
    const int other = playing_[i];
    if (other == slot) {
      ++i;
      continue;
    }
    PlayingState& s = *pool_[other];
    s.DropCallbacks();
    s.serial = owner_.NextSerial();  // handles to the replaced play read as empty
    s.FadeTo(0, timing.fadeDuration);
    if (s.Faded()) {
      Release(other);  // removes it from playing_
    } else {
      ++i;
    }
  }
  PlayingState& s = *pool_[slot];
  s.serial = owner_.NextSerial();
  s.DropCallbacks();
  s.swept = false;
  s.endFired = false;
  s.cycleWarned = false;
  if (fresh) s.weight = 0;
  current_ = slot;
  return &s;
}

void AnimLayer::Finish(PlayingState& s, const TransitionTiming& timing, bool fresh) {
  s.speed = timing.speed;
  // An explicit start time wins. Without one, a reused state carries on from where it is, and only
  // a fresh one is placed: at 1 for a clip that does not loop and has a negative speed, otherwise
  // at 0.
  if (timing.HasStartTime()) {
    s.SetNormalizedTime(timing.normalizedStartTime);
  } else if (fresh) {
    // A clip played backwards from scratch starts at its end.
    s.SetNormalizedTime(!s.loop && s.speed < 0 ? 1.0f : 0.0f);
  }
  s.FadeTo(1, timing.fadeDuration);
  owner_.Wake();
}

int AnimLayer::FindPlaying(StateKind kind, const void* source, int clip) const {
  for (const int slot : playing_) {
    const PlayingState& s = *pool_[slot];
    if (s.kind != kind) continue;
    // Clips match by index, mixers by the address of their transition, so an equal copy of a mixer
    // transition starts a state of its own.
    if (kind == StateKind::Clip ? s.clip == clip : s.source == source) return slot;
  }
  return -1;
}

int AnimLayer::TakeFreeSlot() {
  if (static_cast<int>(playing_.size()) >= kMaxStates) {
    // Make room by dropping the faintest state that is on its way out.
    int faintest = -1;
    for (const int slot : playing_) {
      // The current state is passed over unless it is the only one. With weights 0.3, 0.1 and a
      // current state at 0, the one at 0.1 goes; on a tie, the one listed first.
      if (slot == current_ && playing_.size() > 1) continue;
      if (faintest < 0 || pool_[slot]->weight < pool_[faintest]->weight) faintest = slot;
    }
    Release(faintest);
  }
  int slot = -1;
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    if (!pool_[i]->inUse) {
      slot = static_cast<int>(i);
      break;
    }
  }
  if (slot < 0) {
    slot = static_cast<int>(pool_.size());
    pool_.push_back(std::make_unique<PlayingState>());
  }
  PlayingState& s = *pool_[slot];
  s.inUse = true;
  s.weight = 0;
  playing_.push_back(slot);
  return slot;
}

// Gives the slot back at once, without a fade; the PlayingState itself stays in pool_ for the next
// play. Releasing a slot that is not in use does nothing.
void AnimLayer::Release(int slot) {
  if (slot < 0 || slot >= static_cast<int>(pool_.size())) return;
  PlayingState& s = *pool_[slot];
  if (!s.inUse) return;
  s.inUse = false;
  s.DropCallbacks();
  s.swept = false;
  s.serial = owner_.NextSerial();  // handles to the play read as empty from now on
  std::erase(playing_, slot);
  if (current_ == slot) current_ = -1;
}

void AnimLayer::Stop() {
  while (!playing_.empty()) Release(playing_.back());
}

PlayingState* AnimLayer::StateAt(int slot, std::uint32_t serial) const {
  if (slot < 0 || slot >= static_cast<int>(pool_.size())) return nullptr;
  PlayingState* s = pool_[slot].get();
  // The slot alone is not enough, since it is reused: a handle with serial 7 must not reach the
  // play that later took the same slot with serial 9.
  return s->inUse && s->serial == serial ? s : nullptr;
}

// Returns the root motion of the layer averaged over its states' weights, and their sum, capped at
// 1, in totalWeight. With no weight at all both are zero.
Vec3 AnimLayer::Advance(float dt, const ClipTable& table, const std::vector<const ClipPose*>& poses,
                        float& totalWeight) {
  Vec3 motion;
  totalWeight = 0;
  for (std::size_t i = 0; i < playing_.size();) {
    const int slot = playing_[i];
    PlayingState& s = *pool_[slot];
    s.Advance(dt, table, poses, slot == current_, motion);
    // The current state is kept even when it reads as faded, so that current_ goes on naming a
    // state in use.
    if (s.Faded() && slot != current_) {
      Release(slot);
      continue;
    }
    totalWeight += s.weight;
    ++i;
  }
  if (totalWeight <= 0) return Vec3::zero;
  // Divides by the uncapped sum, so the cap has to come afterwards: two states at 0.75 divide the
  // motion by 1.5 and are reported as 1, while a lone one at 0.4 divides by 0.4 and is reported as
  // 0.4.
  const Vec3 normalised = motion / totalWeight;
  totalWeight = std::min(totalWeight, 1.0f);
  return normalised;
}

void AnimLayer::SumPose(const std::vector<const ClipPose*>& poses, PoseSum& ioSum) const {
  for (const int slot : playing_) {
    pool_[slot]->SumPose(poses, ioSum);
  }
}

// One unsettled state is enough to ask for another Advance; an empty layer never does.
bool AnimLayer::NeedsAdvance() const {
  for (const int slot : playing_) {
    if (!pool_[slot]->Settled()) return true;
  }
  return false;
}

}  // namespace eng
