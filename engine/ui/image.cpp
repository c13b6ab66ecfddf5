/*
 * Narrows the rect hit test to the sprite's visible pixels by sampling its alpha under the tap.
 */
#include "engine/ui/image.h"

#include "engine/data/enum_registry.h"
#include "engine/ui/ui_system.h"

namespace eng {

bool Image::HitsLocalPoint(Vec2 local, const UiRect& rect) const {
  // The size checks also keep the divisions below from dividing by zero.
  if (alphaHitThreshold_ <= 0 || sprite_.empty() || rect.width <= 0 || rect.height <= 0) {
    return true;
  }
  const UiSystem* ui = UiSystem::Find(world());
  if (!ui) return true;
  // Position as a fraction of the rect: 25 units from xMin in a width of 100 gives 0.25.
  const Vec2 uv{(local.x - rect.xMin()) / rect.width, (local.y - rect.yMin()) / rect.height};
  const std::optional<float> a = ui->SampleSpriteAlpha(sprite_, uv);
  return !a || *a >= alphaHitThreshold_;
}

}  // namespace eng

SF_REGISTER_ENUM(eng::ImageType, "Eng.ImageType", Simple, Filled);
SF_REGISTER_ENUM(eng::FillMethod, "Eng.FillMethod", Horizontal, Vertical, Radial360);
SF_REGISTER_ENUM(eng::FillOrigin, "Eng.FillOrigin", Left, Right, Bottom, Top);
SF_REGISTER(eng::Image, "Eng.Image", SF_BASES(eng::Graphic));
