#include "game/player/companion/auro_scale.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vec3.h"
#include "engine/ui/rect_transform.h"
#include "game/player/companion/companion_manager.h"

namespace game {

void AuroScale::Update() {
  const CompanionManager* manager = CompanionManager::instance();
  const eng::RectTransform* rect = GetComponent<eng::RectTransform>();
  if (!manager || !rect) return;
  // On screen without the scale being set here: the parent's pixels per unit.
  const eng::Transform* parent = transform().parent();
  const float pixelsPerUnit = parent ? parent->lossyScale().y : 1.0f;
  const float onScreen = kHeightShare * rect->size().y * pixelsPerUnit;
  if (!(onScreen > 0)) return;  // a flat or hidden rect has no size to keep
  const float target = manager->maxScale / onScreen;
  const float t = eng::Mathf::Clamp01(kEaseRate * eng::Time::deltaTime());
  transform().SetLocalScale(eng::Vec3::Lerp(transform().localScale(), eng::Vec3::one * target, t));
}

}  // namespace game

SF_REGISTER(game::AuroScale, "Game.AuroScale", SF_BASES(eng::Component));
