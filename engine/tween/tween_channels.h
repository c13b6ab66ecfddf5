#pragma once
// How tweens reach the values of widget types this library does not link against: the widget
// library registers, per registered type, how to read and write its alpha, its fill and its
// colour. A registration covers the type's derived types too, so registering a common widget base
// once serves every widget built on it.
//
//   TweenChannels::AddFloat(CanvasGroup::StaticType(), TweenChannel::Alpha,
//       {[](const Component& c) { return static_cast<const CanvasGroup&>(c).alpha(); },
//        [](Component& c, float a) { static_cast<CanvasGroup&>(c).SetAlpha(a); }});
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace eng {

struct TypeInfo;

enum class TweenChannel : std::uint8_t { Alpha, Fill };

class TweenChannels {
 public:
  struct FloatAccess {
    float (*get)(const Component&) = nullptr;
    void (*set)(Component&, float) = nullptr;
  };
  struct ColorAccess {
    Color (*get)(const Component&) = nullptr;
    void (*set)(Component&, const Color&) = nullptr;
  };

  // A second registration of the same type and channel replaces the first.
  static void AddFloat(const TypeInfo& type, TweenChannel channel, FloatAccess access);
  static void AddColor(const TypeInfo& type, ColorAccess access);

  // The access registered for the component's type or its nearest registered base; null if none.
  static const FloatAccess* FindFloat(const Component& component, TweenChannel channel);
  static const ColorAccess* FindColor(const Component& component);
};

}  // namespace eng
