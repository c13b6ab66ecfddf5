#pragma once
// Whether the hero is attacking: the current state of the controller beside it is one of the
// listed attack states. The companion and the pedestrians ask it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/states/player_state_base.h"

namespace game {

class StateChecker : public eng::Component {
  SF_TYPE(StateChecker)

  eng::Ref<PlayerStateBase> swingState;  // editor data
  std::vector<eng::Ref<PlayerStateBase>> attackStates;

  template <class V>
  void Fields(V& v) {
    v("swingState", swingState);
    v("attackStates", attackStates);
  }

  bool IsAttacking() const;
};

// Whether state is one of the listed ones (an empty state is in no list).
bool IsListed(const std::vector<eng::Ref<PlayerStateBase>>& states, const PlayerStateBase* state);

}  // namespace game
