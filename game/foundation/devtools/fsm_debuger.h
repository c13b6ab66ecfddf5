#pragma once
// A developer label showing the player's current state by its object's name. It finds the
// scene's state machine by itself; while there is none, or no current state, the label keeps
// its text.
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"
#include "game/foundation/devtools/state_machine_view.h"

namespace game {

class FSMDebuger : public eng::Component {
  SF_TYPE(FSMDebuger)

  eng::InterfaceRef<IStateMachineView> fsm;  // the state machine host
  eng::Ref<eng::Text> stateText;

  template <class V>
  void Fields(V& v) {
    v("fsm", fsm);
    v("stateText", stateText);
  }

  void Update() override;
};

}  // namespace game
