// How tweens fade, fill and tint the widgets: a graphic's colour and its alpha, an image's fill,
// and a canvas group's alpha. Registered once, when the library loads.
#include "engine/tween/tween_channels.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace eng {
namespace {

const bool kWidgetChannels = [] {
  TweenChannels::AddFloat(
      Graphic::StaticType(), TweenChannel::Alpha,
      {[](const Component& c) { return static_cast<const Graphic&>(c).alpha(); },
       [](Component& c, float a) { static_cast<Graphic&>(c).SetAlpha(a); }});
  TweenChannels::AddColor(
      Graphic::StaticType(),
      {[](const Component& c) { return static_cast<const Graphic&>(c).color(); },
       [](Component& c, const Color& v) { static_cast<Graphic&>(c).SetColor(v); }});
  TweenChannels::AddFloat(
      Image::StaticType(), TweenChannel::Fill,
      {[](const Component& c) { return static_cast<const Image&>(c).fillAmount(); },
       [](Component& c, float f) { static_cast<Image&>(c).SetFillAmount(f); }});
  TweenChannels::AddFloat(
      CanvasGroup::StaticType(), TweenChannel::Alpha,
      {[](const Component& c) { return static_cast<const CanvasGroup&>(c).alpha(); },
       [](Component& c, float a) { static_cast<CanvasGroup&>(c).SetAlpha(a); }});
  return true;
}();

}  // namespace
}  // namespace eng
