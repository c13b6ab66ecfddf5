#pragma once
// Widget stand-ins for the tween tests: a tinted panel, a bar built on it that fills, and a
// group with its own alpha. Their tween channels are registered beside them, as a widget library
// would register its own.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"

namespace eng::test {

class Panel : public Component {
  SF_TYPE(Panel)
  Color color = Color::white;
  template <class V>
  void Fields(V& v) {
    v("color", color);
  }
};

class Bar final : public Panel {
  SF_TYPE(Bar)
  float fill = 1;
  template <class V>
  void Fields(V& v) {
    Panel::Fields(v);
    v("fill", fill);
  }
};

// Fades as a whole, through its own alpha rather than a colour.
class Group final : public Component {
  SF_TYPE(Group)
  float alpha = 1;
  template <class V>
  void Fields(V& v) {
    v("alpha", alpha);
  }
};

// No channel at all.
class Plain final : public Component {
  SF_TYPE(Plain)
};

}  // namespace eng::test
