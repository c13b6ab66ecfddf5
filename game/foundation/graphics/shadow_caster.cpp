/*
 * Each frame casts a ray down from this object and uses the hit to place the shadow, set its
 * opacity and turn this object. Start caches the shadow's renderer, without which the shadow still
 * moves but does not fade.
 */
#include "game/foundation/graphics/shadow_caster.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

namespace game {

void ShadowCaster::Start() {
  if (eng::GameObject* object = shadow.Get())
    shadowRenderer = object->GetComponent<eng::MeshRenderer>();
}

float ShadowCaster::AlphaAt(float groundDistance) const {
  // Whole centimetres, halves to even, so the fade does not shimmer with sub-millimetre jitter.
  const float h =
      static_cast<float>(std::nearbyint(static_cast<double>(groundDistance) * 100.0)) / 100.0f;
  // No fade distance: any height above the ground fades the shadow out completely.
  float ratio = 0;
  if (fadeoutDistance > 0) {
    ratio = h / fadeoutDistance;
  } else if (h > 0) {
    // Infinity survives the margin subtraction below and clamps to 1, giving opacity 0; at height
    // 0 the shadow stays fully opaque.
    ratio = eng::Mathf::Infinity;
  }
  // The margin is taken from the ratio, not from the distance: with a fade distance of 4 and a
  // margin of 0.25, height 2 gives 0.5 - 0.25 and so opacity 0.75.
  return 1.0f - eng::Mathf::Clamp01(ratio - marginFromCenter);
}

void ShadowCaster::Update() {
  eng::RaycastHit hit;
  const eng::Vec3 origin = transform().position();
  // With no ground in range the shadow and this object's rotation stay as they were last set.
  if (!eng::Physics::Raycast(world(), origin, eng::Vec3::down, hit, kMaxGroundDistance, mask))
    return;
  if (eng::GameObject* object = shadow.Get()) {
    object->transform().SetPosition(hit.point + eng::Vec3::up * floorMargin);
  }
  if (hit.distance <= marginFromCenter + 1) {
    if (eng::MeshRenderer* renderer = shadowRenderer.Get()) {
      renderer->SetColor({1, 1, 1, AlphaAt((origin - hit.point).Magnitude())});
    }
  }
  transform().SetRotation(alignWithNormal ? eng::Quat::FromToRotation(eng::Vec3::up, hit.normal)
                                          : eng::Quat::identity);
}

}  // namespace game

SF_REGISTER(game::ShadowCaster, "Game.ShadowCaster", SF_BASES(eng::Component));
