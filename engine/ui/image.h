#pragma once
// A sprite drawn in its rect, tinted by the colour. A filled image shows only the fraction
// fillAmount of itself: horizontally from the left (or right) edge, vertically from the bottom
// (or top), or as a radial sweep starting at the origin's edge, clockwise unless told otherwise.
//
// alphaHitTestMinimumThreshold above 0 lets taps through where the sprite is more transparent
// than the threshold, when the event system has a sampler for the sprite's pixels (the window
// installs one); without pixel data the whole rect counts.
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_clamp.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image final : public Graphic {
  SF_TYPE(Image)

  GraphicKind kind() const override { return GraphicKind::Image; }

  const std::string& sprite() const { return sprite_; }
  // Setting the sprite it already shows copies nothing, so a display may set it every frame.
  void SetSprite(std::string_view sprite) {
    if (sprite != sprite_) sprite_.assign(sprite);
  }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  // Always within 0..1, whatever was set or loaded.
  float fillAmount() const { return ClampUnit(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = ClampUnit(amount); }
  float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
  void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }

  template <class V>
  void Fields(V& v) {
    Graphic::Fields(v);
    v("sprite", sprite_);
    v("type", type_);
    v("fillMethod", fillMethod_);
    v("fillOrigin", fillOrigin_);
    v("fillClockwise", fillClockwise_);
    v("fillAmount", fillAmount_);
    v("alphaHitTestMinimumThreshold", alphaHitThreshold_);
  }

 protected:
  bool HitsLocalPoint(Vec2 local, const UiRect& rect) const override;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  float alphaHitThreshold_ = 0;
};

}  // namespace eng
