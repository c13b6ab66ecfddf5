/*
 * Collects the colliders inside a strike's boxes into the caller's list, using a scratch buffer
 * kept between strikes.
 */
#include "game/player/combat/hit_box.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace game {

void HitBox::CheckForHit(eng::LayerMask checkLayer, std::vector<eng::Collider*>& out) {
  out.clear();
  if (out.capacity() < kExpectedColliders) out.reserve(kExpectedColliders);
  if (scratch_.capacity() < kExpectedColliders) scratch_.reserve(kExpectedColliders);
  for (const eng::Ref<eng::Transform>& box : hitBoxes) {
    const eng::Transform* node = box.Get();
    if (!node) continue;
    // The overlap takes half extents, hence the 0.5: a node scaled 2, 1, 4 covers 1, 0.5 and 2 to
    // either side of its centre.
    eng::Physics::OverlapBox(world(), node->position(), node->lossyScale() * 0.5f, scratch_,
                             node->rotation(), checkLayer);
    out.insert(out.end(), scratch_.begin(), scratch_.end());
  }
  eng::Log::Info(std::to_string(out.size()));
}

}  // namespace game

SF_REGISTER(game::HitBox, "Game.HitBox", SF_BASES(eng::Component));
