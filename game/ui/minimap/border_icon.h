#pragma once
// A tracked minimap icon's stand-in on the minimap's rim. It hangs from the minimap's centre and
// turns about it toward the icon as the map is turned (north up or with the view), which swings its
// image (borderIcon, set out toward the rim in the template) along the rim.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/ui/minimap/minimap_icon.h"

namespace game {

class BorderIcon : public eng::Component {
  SF_TYPE(BorderIcon)

  eng::Ref<MinimapIcon> icon;
  eng::Ref<eng::GameObject> borderIcon;  // carries the image shown on the rim

  template <class V>
  void Fields(V& v) {
    v("borderIcon", borderIcon);
  }

  void Start() override;
  void LateUpdate() override;

 private:
  // Its icon no longer needs it: gone, disabled, back in range, or given a newer border icon.
  bool Stale(const MinimapIcon* tracked) const;
};

}  // namespace game
