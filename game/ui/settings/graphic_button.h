#pragma once
// The entry button of the graphics settings screen, labelled with the stored level. Machines with
// too little memory for the higher levels never see it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"
#include "game/ui/settings/graphic_settings_ui.h"

namespace game {

class GraphicButton : public eng::Component {
  SF_TYPE(GraphicButton)

  // Below this much system memory the button hides itself.
  static constexpr int kMinMemoryMb = 5501;

  eng::Ref<GraphicSettingsUI> graphicSettings;
  eng::Ref<eng::Text> button;  // the label

  template <class V>
  void Fields(V& v) {
    v("graphicSettings", graphicSettings);
    v("button", button);
  }

  void OnEnable() override;

  // "Graphic Settings: <b>HIGH</b>" and so on, by CheckSettingLevel's count.
  static const char* LabelFor(int level);
};

}  // namespace game
