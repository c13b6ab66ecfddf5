#pragma once
// Dresses buildings at random: while `apply` is set, every shape renderer on its object and below
// takes one of the house colours, drawn anew each frame (a tool for dressing a scene by eye).
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class AddRandomMaterial : public eng::Component {
  SF_TYPE(AddRandomMaterial)

  std::vector<eng::Color> houseMats;
  bool apply = false;

  template <class V>
  void Fields(V& v) {
    v("houseMats", houseMats);
    v("apply", apply);
  }

  void Update() override;

 private:
  std::vector<eng::MeshRenderer*> renderers_;  // scratch, kept between frames
};

}  // namespace game
