/*
 * Carries a grabbed hero to a point in front of the holder with two tweens, one turning the model
 * and one moving the body.
 */
#include "game/player/reactions/grab_hold.h"

#include "engine/physics/rigidbody.h"
#include "game/player/player/hero_root.h"
#include "game/player/reactions/reaction_rules.h"

namespace game::reaction {

eng::Vec3 GrabHold::HoldPoint(const eng::Transform& holder, float reach) {
  // For a holder at (2, 0, 5) facing (0, 0, 1), a reach of 1.5 gives z 6.5, with y raised by
  // kRootAboveFeet.
  return holder.position() + holder.forward() * reach + eng::Vec3{0, kRootAboveFeet, 0};
}

void GrabHold::Begin(GrabVictimState& victim, float reach, float faceSeconds, float moveSeconds) {
  // Stops the tweens of an earlier hold first, so two carries never pull at the same hero. The new
  // goal is worked out once; a holder that moves later is not followed.
  End();
  const eng::Transform* holder = victim.grabberTransform.Get();
  if (!holder) return;
  if (eng::Transform* shown = victim.model.Get()) {
    face_ = eng::Tween::Rotate(*shown, FlatLook(-holder->forward()), faceSeconds);
  }
  if (eng::Rigidbody* body = victim.rb.Get()) {
    move_ = eng::Tween::To(
        *body, [body] { return body->position(); },
        [body](const eng::Vec3& p) { body->MovePosition(p); }, HoldPoint(*holder, reach),
        moveSeconds);
  }
}

void GrabHold::End() {
  face_.Kill();
  move_.Kill();
}

}  // namespace game::reaction
