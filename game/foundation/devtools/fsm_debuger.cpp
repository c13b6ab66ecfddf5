#include "game/foundation/devtools/fsm_debuger.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/foundation/devtools/state_machine_view.h"

namespace game {

void FSMDebuger::Update() {
  IStateMachineView* view = fsm.Get();
  if (!view) {
    view = world().FindFirstOfType<IStateMachineView>();
    fsm = eng::InterfaceRef<IStateMachineView>::OfInterface(view);
  }
  const eng::GameObject* state = view ? view->CurrentStateObject() : nullptr;
  eng::Text* label = stateText.Get();
  // Only a change is written: the label is not rebuilt every frame.
  if (state && label && label->text() != state->name()) label->SetText(state->name());
}

}  // namespace game

SF_REGISTER(game::FSMDebuger, "Game.FSMDebuger", SF_BASES(eng::Component));
