#pragma once
// A world object's mark on the minimap: a flat shape on the minimap's layer, attached to the
// object, that lists itself with the minimap while enabled. Late in every frame it lies flat
// under the minimap's camera, kept upright on the picture (alwaysUp) or turned with its parent.
// A tracked icon (trackOnBorder) is shown on the minimap's rim by a border icon while it is out
// of the camera's view.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"

namespace game {

class BorderIcon;
class MinimapManager;

class MinimapIcon : public eng::Component {
  SF_TYPE(MinimapIcon)

  bool alwaysUp = false;
  bool trackOnBorder = false;
  bool isOnBorder = false;  // a border icon stands for it now
  // How its border icon draws it: a UI sprite name and the colour; the world mark's colour is
  // the object's MeshRenderer's.
  std::string sprite;

  template <class V>
  void Fields(V& v) {
    v("alwaysUp", alwaysUp);
    v("trackOnBorder", trackOnBorder);
    v("sprite", sprite);
  }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Closer to the minimap camera than its orthographic size, on the ground plane (height does
  // not count). Without a minimap camera every icon counts as in range.
  bool isInMinimapRange() const;
  eng::Color color() const;

  // The border icon made for it while it is out of range; a border icon that is not this one is
  // left over from an earlier stretch out of range and removes itself.
  BorderIcon* border() const;
  void SetBorder(BorderIcon* border);

 private:
  eng::Ref<BorderIcon> border_;
};

// The world's minimap, through its scene registry; null when there is none.
MinimapManager* SceneMinimap(const eng::World& world);

}  // namespace game
