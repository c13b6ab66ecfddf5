/*
 * Attaches colliders and coloured shapes to city objects, so that the builders state only what a
 * thing is and how big. Collider and look know nothing of each other: a caller that wants the
 * drawn shape to match the solid one must pass the same size and centre to both.
 */
#include "game/city/city_parts.h"

#include "engine/math/color.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render_scene/mesh_renderer.h"

namespace game {
namespace {

eng::Color ColorOf(CityLook look) {
  switch (look) {
    case CityLook::Ground:
      return {0.33f, 0.42f, 0.30f, 1};
    case CityLook::Street:
      return {0.20f, 0.20f, 0.22f, 1};
    case CityLook::Sidewalk:
      return {0.55f, 0.55f, 0.53f, 1};
    case CityLook::Building:
      return {0.62f, 0.60f, 0.56f, 1};
    case CityLook::Water:
      return {0.15f, 0.35f, 0.60f, 0.75f};
    case CityLook::Banner:
      return {0.80f, 0.20f, 0.15f, 1};
    case CityLook::Pole:
      return {0.25f, 0.27f, 0.30f, 1};
    case CityLook::SpeedZone:
      return {1.00f, 0.85f, 0.10f, 0.25f};
  }
  // Each look returns above, so only a value cast from outside the enum gets here. Leaving out a
  // default case lets a compiler that checks switches point at a new look without a colour.
  return eng::Color::white;
}

}  // namespace

void AddBoxCollider(eng::GameObject& object, const eng::Vec3& center, const eng::Vec3& size,
                    bool isTrigger) {
  auto& box = object.AddComponent<eng::BoxCollider>();
  box.SetCenter(center);
  box.SetSize(size);
  box.SetIsTrigger(isTrigger);
}

void AddSphereTrigger(eng::GameObject& object, float radius) {
  auto& sphere = object.AddComponent<eng::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetIsTrigger(true);
}

void AddLook(eng::GameObject& object, eng::PrimitiveShape shape, CityLook look,
             const eng::Vec3& size, const eng::Vec3& offset) {
  auto& renderer = object.AddComponent<eng::MeshRenderer>();
  renderer.SetShape(shape);
  renderer.SetColor(ColorOf(look));
  renderer.SetSize(size);
  renderer.SetOffset(offset);
}

}  // namespace game
