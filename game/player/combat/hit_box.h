#pragma once
// The box volumes one strike reaches: one box per node, centred on it, sized by its world scale
// and turned with it. Bosses use the same volumes for their own strikes and grabs.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"

namespace game {

class HitBox : public eng::Component {
  SF_TYPE(HitBox)

  std::vector<eng::Ref<eng::Transform>> hitBoxes;

  template <class V>
  void Fields(V& v) {
    v("hitBoxes", hitBoxes);
  }

  // Every collider inside the boxes, box by box; one inside two boxes is listed twice, and each
  // entry is one hit. Replaces out's contents; the pointers are for the current call.
  void CheckForHit(eng::LayerMask checkLayer, std::vector<eng::Collider*>& out);

  // Room made at the first strike for a crowd round the hero, so a thicker one later does not
  // allocate mid-fight.
  static constexpr std::size_t kExpectedColliders = 32;

 private:
  std::vector<eng::Collider*> scratch_;
};

}  // namespace game
