/*
 * Measures how long a short upright span at the label looks on the screen, then eases the local
 * scale toward the companion manager's maxScale divided by that length.
 */
#include "game/ui/auro_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/player/companion/companion_manager.h"

namespace game {

void AuroScale::Update() {
  const eng::Camera* camera = eng::Camera::main();
  const CompanionManager* companion = CompanionManager::instance();
  const eng::RectTransform* rect = GetComponent<eng::RectTransform>();
  if (!camera || !companion || !rect) return;
  const eng::Vec3 at = transform().position();
  const eng::Vec3 above = at + eng::Vec3{0, kProbeHeight * rect->size().y, 0};
  const eng::Vec3 a = camera->WorldToScreenPoint(at);
  const eng::Vec3 b = camera->WorldToScreenPoint(above);
  // The test below is written as a negated "greater than" so that a NaN length is turned away too.
  const float d = std::hypot(b.x - a.x, b.y - a.y);
  // Behind the camera or on top of it there is no size to keep.
  if (!(d > 1e-4f) || !std::isfinite(d)) return;
  // With maxScale 2, a span 50 long on the screen wants scale 0.04; twice as far away it is 25
  // long and wants 0.08.
  const float wanted = companion->maxScale / d;
  // Capped so that a frame longer than 0.2 s lands on the wanted scale instead of overshooting it.
  const float k = std::min(1.0f, kRate * eng::Time::deltaTime());
  const eng::Vec3 scale = transform().localScale();
  transform().SetLocalScale(scale + (eng::Vec3::one * wanted - scale) * k);
}

}  // namespace game

SF_REGISTER(game::AuroScale, "Game.AuroScale", SF_BASES(eng::Component));
