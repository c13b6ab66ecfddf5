#include "game/player/companion/auro_scale.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vec3.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/companion/companion_manager.h"

namespace game {

float AuroScale::OnScreenLength(float height) const {
  const float share = kHeightShare * height;
  const eng::Camera* camera = eng::Camera::main(world());
  // On a canvas (or with no camera to look through) the parent's scale is the pixels per unit;
  // a label out in the world is measured between its projection and that of the point above it.
  if (GetComponentInParent<eng::Canvas>() || !camera) {
    const eng::Transform* parent = transform().parent();
    return share * (parent ? parent->lossyScale().y : 1.0f);
  }
  const eng::Vec3 at = transform().position();
  const eng::Vec3 a = camera->WorldToScreenPoint(at);
  const eng::Vec3 b = camera->WorldToScreenPoint(at + eng::Vec3{0, share, 0});
  const float d = std::hypot(b.x - a.x, b.y - a.y);
  return std::isfinite(d) ? d : 0.0f;
}

void AuroScale::Update() {
  const CompanionManager* manager = CompanionManager::instance(world());
  const eng::RectTransform* rect = GetComponent<eng::RectTransform>();
  if (!manager || !rect) return;
  const float onScreen = OnScreenLength(rect->size().y);
  // A flat or hidden rect, or one behind or on top of the camera, has no size to keep.
  if (!(onScreen > 1e-4f)) return;
  const float target = manager->maxScale / onScreen;
  const float t = eng::Mathf::Clamp01(kEaseRate * eng::Time::deltaTime(world()));
  transform().SetLocalScale(eng::Vec3::Lerp(transform().localScale(), eng::Vec3::one * target, t));
}

}  // namespace game

SF_REGISTER(game::AuroScale, "Game.AuroScale", SF_BASES(eng::Component));
