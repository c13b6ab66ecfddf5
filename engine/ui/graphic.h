#pragma once
// Something a canvas draws: an image or a text. A graphic is a tap target when raycastTarget is
// set, its object is active, its canvas has a raycaster and the tap lands inside its rect (and on
// its visible pixels, for images with an alpha threshold). Enabled graphics are kept in the event
// system's list, so a hit test never walks the whole tree.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class GraphicKind { Image, Text };

class Graphic : public Component {
  SF_TYPE(Graphic)

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  virtual GraphicKind kind() const = 0;
  RectTransform& rectTransform() const;

  // Whether a tap at the screen point lands on the graphic.
  bool HitsAt(Vec2 screenPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("color", color_);
    v("raycastTarget", raycastTarget_);
  }

 protected:
  Graphic() = default;
  // Beyond the rect test: an image's transparent pixels let taps through.
  virtual bool HitsLocalPoint(Vec2 local, const UiRect& rect) const {
    (void)local;
    (void)rect;
    return true;
  }

 private:
  friend class UiSystem;

  Color color_ = Color::white;
  bool raycastTarget_ = true;
  mutable Ref<RectTransform> rect_;
  int registryIndex_ = -1;
};

}  // namespace eng
