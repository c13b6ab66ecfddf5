#pragma once
// The moves' part of the run report: every state the hero entered, in the order first met, with
// its type and how often it began. A move shorter than the path's sampling interval (a skill, a
// gadget) still shows here. The machine's current state and its additive layer state are both
// watched, and a state that handed over within the frame it began in is seen through the state the
// machine left last (one such a frame). A run without a hero reports none.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/player/states/player_state_base.h"

namespace app {

class MovesTrack {
 public:
  // Distinct states a run can list; a hero has a few dozen.
  static constexpr std::size_t kMaxStates = 256;

  MovesTrack() { entries_.reserve(kMaxStates); }

  // After each frame.
  void Sample(const eng::World& world);
  // False, leaving out alone, when the run never had a hero.
  bool Describe(nlohmann::json& out) const;

  struct Entry {
    std::string name;
    std::string type;
    float firstTime = 0;
    int times = 0;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void Watch(game::PlayerStateBase* state, eng::Ref<game::PlayerStateBase>& last);
  void Count(const game::PlayerStateBase& state);

  std::vector<Entry> entries_;
  eng::Ref<game::PlayerStateBase> lastState_;
  eng::Ref<game::PlayerStateBase> lastLayer_;
  bool seen_ = false;
};

}  // namespace app
