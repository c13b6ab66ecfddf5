#include "app/report_moves.h"

#include <nlohmann/json.hpp>

#include "app/report_hero.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace app {

void MovesTrack::Sample(const eng::World& world) {
  const game::PlayerManager* hero = HeroTrack::LiveHero(world);
  game::StateMachineController* machine = hero ? hero->fsm.Get() : nullptr;
  if (!machine) return;
  game::PlayerStateBase* current = machine->GetCurrentState();
  if (seen_ && current != lastState_.Get()) {
    // A state that handed over at once (a gadget that only picks the next move) is the one the
    // machine left last; it began after the state seen a frame ago.
    game::PlayerStateBase* passed = machine->previousState.Get();
    if (passed && passed != lastState_.Get() && passed != current) Count(*passed);
  }
  Watch(current, lastState_);
  Watch(machine->layerState.Get(), lastLayer_);
  seen_ = true;
}

void MovesTrack::Watch(game::PlayerStateBase* state, eng::Ref<game::PlayerStateBase>& last) {
  if (state == last.Get()) return;
  last = state;
  if (state) Count(*state);
}

void MovesTrack::Count(const game::PlayerStateBase& state) {
  const std::string& name = state.gameObject().name();
  const std::string_view type = state.Type()->fullName;
  for (Entry& e : entries_) {
    if (e.name == name && e.type == type) {
      ++e.times;
      return;
    }
  }
  // Past the cap a new state goes unlisted rather than growing the list mid-run.
  if (entries_.size() >= kMaxStates) return;
  entries_.push_back({name, std::string(type), eng::Time::time(state.world()), 1});
}

bool MovesTrack::Describe(nlohmann::json& out) const {
  if (!seen_) return false;
  out = nlohmann::json::array();
  for (const Entry& e : entries_) {
    out.push_back(
        {{"state", e.name}, {"type", e.type}, {"first", e.firstTime}, {"times", e.times}});
  }
  return true;
}

}  // namespace app
