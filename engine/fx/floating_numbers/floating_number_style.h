#pragma once
// One kind of floating combat number (damage, heal, miss, ...), as a settings asset:
//   {"type": "Eng.FloatingNumberStyle", "name": "DamageNumber", "fields": {
//     "color": "#ffd040ff", "size": 1.2, "lifetime": 0.9, "riseSpeed": 1.5, "fadeTime": 0.3,
//     "prewarm": 16}}
// A number shows its left text (the style's own, or the one given at spawn) followed by its value
// when it has one. It rises from where it was spawned and fades out over its last fadeTime
// seconds. The spawn calls go to the FloatingNumbers of the world they are given.
#include <string>
#include <string_view>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"
#include "engine/fx/floating_numbers/floating_number_handle.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

class Transform;
class World;

class FloatingNumberStyle : public Asset {
  SF_TYPE(FloatingNumberStyle)

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("size", size);
    v("lifetime", lifetime);
    v("riseSpeed", riseSpeed);
    v("fadeTime", fadeTime);
    v("leftText", leftText);
    v("prewarm", prewarm);
  }

  Color color = Color::white;
  float size = 1;
  float lifetime = 1;   // seconds
  float riseSpeed = 1;  // units per second, straight up
  float fadeTime = 0.3f;
  std::string leftText;
  int prewarm = 8;  // numbers made ready before the first spawn

  // Makes prewarm numbers ready in world's pool, so spawning does not allocate.
  void PrewarmPool(World& world) const;
  FloatingNumberHandle Spawn(World& world, const Vec3& position) const;
  FloatingNumberHandle Spawn(World& world, const Vec3& position, int number) const;
  // With this left text in place of the style's own.
  FloatingNumberHandle Spawn(World& world, const Vec3& position, std::string_view leftText) const;
  // In follow's world, keeping its place relative to follow while follow exists.
  FloatingNumberHandle Spawn(const Vec3& position, Transform& follow) const;
};

}  // namespace eng
