/*
 * Redraws a vertical two-point strand each frame from the parent node's position, whatever way the
 * hand is turned.
 */
#include "game/player/web/web_hand_effect.h"

#include "engine/math/vec3.h"

namespace game {

void WebHandEffect::OnEnable() {
  attachPoint = transform().parent();
  // A renderer set in the data wins over the object's own.
  if (!web) web = GetComponent<eng::LineRenderer>();
}

void WebHandEffect::LateUpdate() {
  eng::LineRenderer* line = web.Get();
  const eng::Transform* at = attachPoint.Get();
  if (!line || !at) return;
  if (line->positionCount() != 2) line->SetPositionCount(2);
  const eng::Vec3 top = at->position();
  line->SetPosition(0, top);
  line->SetPosition(1, top - eng::Vec3::up * length);
}

}  // namespace game

SF_REGISTER(game::WebHandEffect, "Game.WebHandEffect", SF_BASES(eng::Component));
