#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/foundation/components/move_input.h"
#include "game/foundation/components/screen_dip.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

namespace {

eng::Ref<eng::Component>& MoveInputSlot() {
  static eng::Ref<eng::Component> slot;
  return slot;
}

}  // namespace

IMoveInput* IMoveInput::Current() { return dynamic_cast<IMoveInput*>(MoveInputSlot().Get()); }

void IMoveInput::Post(eng::Component* input) { MoveInputSlot() = input; }

IScreenDip* SceneScreenDip() {
  SceneUIManager* ui = SceneUI();
  return ui ? ui->GetComponent<IScreenDip>() : nullptr;
}

}  // namespace game
