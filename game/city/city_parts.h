#pragma once
// The pieces city objects are made of: static colliders for physics and flat-coloured shapes for
// the window. Both take the shape in the object's own space (centre offset and full size).
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/math/vec3.h"
#include "engine/render_scene/primitive_shape.h"

namespace game {

// What a shape shows; each has its own colour.
enum class CityLook : std::uint8_t {
  Ground,
  Street,
  Sidewalk,
  Building,
  Water,
  Banner,
  Pole,
  SpeedZone,
};

void AddBoxCollider(eng::GameObject& object, const eng::Vec3& center, const eng::Vec3& size,
                    bool isTrigger);
void AddSphereTrigger(eng::GameObject& object, float radius);
void AddLook(eng::GameObject& object, eng::PrimitiveShape shape, CityLook look,
             const eng::Vec3& size, const eng::Vec3& offset = {});

}  // namespace game
