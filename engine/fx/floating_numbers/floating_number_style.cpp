/*
 * Registers the style asset and passes its calls to the FloatingNumbers service of the world
 * concerned. The Spawn overloads differ in which optional pointers they pass: a null number shows
 * no value, a null text falls back to the style's left text, and a null target leaves the number
 * where it was spawned.
 */
#include "engine/fx/floating_numbers/floating_number_style.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/floating_numbers/floating_numbers.h"

namespace eng {

SF_REGISTER(eng::FloatingNumberStyle, "Eng.FloatingNumberStyle", SF_BASES(eng::Asset));

void FloatingNumberStyle::PrewarmPool(World& world) const {
  world.Service<FloatingNumbers>().Prewarm(*this);
}

FloatingNumberHandle FloatingNumberStyle::Spawn(World& world, const Vec3& position) const {
  return world.Service<FloatingNumbers>().Spawn(*this, position, nullptr, nullptr, nullptr);
}

FloatingNumberHandle FloatingNumberStyle::Spawn(World& world, const Vec3& position,
                                                int number) const {
  return world.Service<FloatingNumbers>().Spawn(*this, position, &number, nullptr, nullptr);
}

FloatingNumberHandle FloatingNumberStyle::Spawn(World& world, const Vec3& position,
                                                std::string_view text) const {
  // The pointer is set even for an empty text, so passing "" shows no left text rather than the
  // style's own.
  return world.Service<FloatingNumbers>().Spawn(*this, position, nullptr, &text, nullptr);
}

FloatingNumberHandle FloatingNumberStyle::Spawn(const Vec3& position, Transform& follow) const {
  return follow.world().Service<FloatingNumbers>().Spawn(*this, position, nullptr, nullptr,
                                                         &follow);
}

}  // namespace eng
