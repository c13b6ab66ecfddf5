/*
 * Labels the button with the stored graphics level each time it is enabled, or switches its object
 * off on a machine short of memory.
 */
#include "game/ui/settings/graphic_button.h"

#include "engine/core/game_object.h"
#include "engine/prefs/device.h"

namespace game {

const char* GraphicButton::LabelFor(int level) {
  switch (level) {
    case 1:
      return "Graphic Settings: <b>LOW</b>";
    case 2:
      return "Graphic Settings: <b>MEDIUM</b>";
    case 3:
      return "Graphic Settings: <b>HIGH</b>";
    // Level 0, which stands for no matching preset, lands here.
    default:
      return "Graphic Settings: <b>CUSTOM</b>";
  }
}

void GraphicButton::OnEnable() {
  // 5500 MB hides the button, 5501 MB keeps it.
  if (eng::Device::SystemMemoryMb(world()) < kMinMemoryMb) {
    gameObject().SetActive(false);
    return;
  }
  if (eng::Text* label = button.Get())
    label->SetText(LabelFor(GraphicSettingsUI::CheckSettingLevel(world())));
}

}  // namespace game

SF_REGISTER(game::GraphicButton, "Game.GraphicButton", SF_BASES(eng::Component));
