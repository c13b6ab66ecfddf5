#pragma once
// A short strand hanging straight down from the node this object sits under (a hand).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"

namespace game {

class WebHandEffect : public eng::Component {
  SF_TYPE(WebHandEffect)

  eng::Ref<eng::LineRenderer> web;
  eng::Ref<eng::Transform> attachPoint;
  float length = 0.5f;

  template <class V>
  void Fields(V& v) {
    v("web", web);
    v("length", length);
  }

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game
