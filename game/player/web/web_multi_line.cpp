/*
 * Copies the bundle's settings onto its ropes once, then keeps only the attachment time in step,
 * so a side or target changed after Start does not reach them.
 */
#include "game/player/web/web_multi_line.h"

#include "engine/core/game_object.h"

namespace game {

void WebMultiLine::Start() {
  for (const eng::Ref<ZippingRope>& ref : webList) {
    ZippingRope* rope = ref.Get();
    if (!rope) continue;
    rope->side = side;
    rope->zipPoint = zipPoint;
    rope->maxTimer = maxTimer;
    rope->webShooterTransform = webShooterTransform;
    // Switched on last, so each rope wakes with its fields already filled.
    rope->gameObject().SetActive(true);
  }
  started_ = true;
}

void WebMultiLine::Update() {
  if (!started_) return;
  for (const eng::Ref<ZippingRope>& ref : webList) {
    if (ZippingRope* rope = ref.Get()) rope->maxTimer = maxTimer;
  }
}

}  // namespace game

SF_REGISTER(game::WebMultiLine, "Game.WebMultiLine", SF_BASES(eng::Component));
