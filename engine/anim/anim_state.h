#pragma once
// A handle to one play of a clip or mixer on an animation layer, as Play returns it. The handle
// stays valid while that play lasts; once the state is replaced, stopped or its player destroyed
// it reads as empty: getters return 0 or empty and setters do nothing. Keep handles across
// frames freely.
//
// Callbacks belong to the play: the end callback runs once, at the first frame the state reaches
// its end (the first wrap of a looping clip); event handlers run for the clip's events of that
// name, in place of the operations of the animated object. A later play on the layer drops both.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/anim/anim_event_handler.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace eng {

class AnimationPlayer;
class AnimLayer;

namespace detail {
class PlayingState;
}

class AnimState {
 public:
  AnimState() = default;

  bool IsValid() const { return Resolve() != nullptr; }
  explicit operator bool() const { return IsValid(); }

  // The clip's name; for a mixer, the child with the most weight.
  std::string_view clipName() const;
  int layerIndex() const;  // -1 when empty

  float speed() const;
  void SetSpeed(float speed);  // a non-finite speed is refused with an error
  // Cycles played plus the phase (2.25: a quarter into the third cycle). Setting it jumps there
  // without firing the events in between and lets the end callback fire again.
  float normalizedTime() const;
  void SetNormalizedTime(float normalizedTime);
  float phase() const;   // within the cycle: [0, 1) looping, [0, 1] otherwise
  float length() const;  // seconds at speed 1
  bool isLooping() const;
  float weight() const;           // within its layer, including any fade
  float effectiveWeight() const;  // times the layer's weight

  void SetEndCallback(std::function<void()> callback);
  void ClearEndCallback();
  // An empty handler clears the binding.
  void SetEventHandler(std::string_view eventName, AnimEventHandler handler);
  void ClearEventHandler(std::string_view eventName);
  void ClearEvents();  // every event handler and the end callback

  // Removes the state from its layer at once, without callbacks.
  void Stop();

  friend bool operator==(const AnimState& a, const AnimState& b) {
    return a.player_ == b.player_ && a.layer_ == b.layer_ && a.slot_ == b.slot_ &&
           a.serial_ == b.serial_;
  }

 protected:
  friend class AnimLayer;
  AnimState(AnimationPlayer& player, int layer, int slot, std::uint32_t serial);

  detail::PlayingState* Resolve() const;
  AnimationPlayer* player() const { return player_.Get(); }
  void Touched() const;  // the player may have to run again

  Ref<AnimationPlayer> player_;
  std::int32_t layer_ = -1;
  std::int32_t slot_ = -1;
  std::uint32_t serial_ = 0;
};

// A play of a one-parameter mixer.
class LinearMixerState : public AnimState {
 public:
  LinearMixerState() = default;

  float parameter() const;
  // Reweights the children at once; a non-finite value is refused with an error.
  void SetParameter(float parameter);
  int childCount() const;
  float ChildWeight(int child) const;  // 0 for an index outside the children

 private:
  friend class AnimLayer;
  using AnimState::AnimState;
};

// A play of a two-parameter mixer.
class MixerState2D : public AnimState {
 public:
  MixerState2D() = default;

  Vec2 parameter() const;
  void SetParameter(const Vec2& parameter);
  int childCount() const;
  float ChildWeight(int child) const;

 private:
  friend class AnimLayer;
  using AnimState::AnimState;
};

}  // namespace eng
