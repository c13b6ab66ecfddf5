#pragma once
// An on/off button: its background and icon show the on or the off look. Toggle reports the new
// value; ToggleReverse only shows the opposite look (for switches that read as "mute").
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace game {

class ToggleButton : public eng::Component {
  SF_TYPE(ToggleButton)

  eng::Ref<eng::Image> buttonImage;
  eng::Ref<eng::Image> icon;
  std::string onBGsprite;
  std::string offBGsprite;
  std::string onSprite;
  std::string offSprite;
  eng::UiEvent<bool> onToggle;

  template <class V>
  void Fields(V& v) {
    v("buttonImage", buttonImage);
    v("icon", icon);
    v("onBGsprite", onBGsprite);
    v("offBGsprite", offBGsprite);
    v("onSprite", onSprite);
    v("offSprite", offSprite);
    v("onToggle", onToggle);
  }

  void Toggle(bool value);
  void ToggleReverse(bool value);

 private:
  void ShowLook(bool on);
};

}  // namespace game
