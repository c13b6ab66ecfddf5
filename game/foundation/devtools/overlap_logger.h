#pragma once
// `Test`: a developer's overlap probe. Each physics step it lists, in the log, every collider in
// a box the size of its object's world scale, turned with it and limited to a layer mask.
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"

namespace eng {
class Collider;
}

namespace game {

class Test : public eng::Component {
  SF_TYPE(Test)

  bool m_Started = false;
  eng::LayerMask m_LayerMask;

  template <class V>
  void Fields(V& v) {
    v("m_Started", m_Started);
    v("m_LayerMask", m_LayerMask);
  }

  void Start() override { m_Started = true; }
  void FixedUpdate() override { MyCollisions(); }
  void MyCollisions();

 private:
  std::vector<eng::Collider*> found_;  // scratch, kept between steps
};

}  // namespace game
