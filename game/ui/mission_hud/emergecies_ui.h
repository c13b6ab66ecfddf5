#pragma once
// The emergency notice: a text and an icon that show for 3 s of game time, then shrink away over
// 0.6 s and hide. Every notice starts at full size and cancels the one before it, so a newer
// notice is never hidden by an older one's timer.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/mission_hud.h"

namespace game {

class EmergeciesUI : public eng::Component, public IEmergencyNotice {
  SF_TYPE(EmergeciesUI)

  static constexpr float kShowSeconds = 3;  // game time
  static constexpr float kShrinkSeconds = 0.6f;

  eng::Ref<eng::Text> text;
  eng::Ref<eng::Image> icon;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("icon", icon);
  }

  void SetNotification(const std::string& message, const std::string& iconSprite) override;

 private:
  eng::Routine HideLater();

  eng::RoutineHandle timer_{};
  eng::Tween shrink_;
};

}  // namespace game
