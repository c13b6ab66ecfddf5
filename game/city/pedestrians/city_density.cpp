/*
 * Scales a density into a whole count that fits an int, even from a broken stored value.
 */
#include "game/city/pedestrians/city_density.h"

#include "engine/prefs/prefs.h"

namespace game {

int CityDensityCount(float density, int most) {
  const float count = density * static_cast<float>(most);
  // Negated so that NaN, which fails every comparison, gives 0 too.
  if (!(count > 0)) return 0;
  return count < 1e9f ? static_cast<int>(count) : 1000000000;
}

int StoredCityDensityCount(const eng::World& world, int most) {
  return CityDensityCount(eng::Prefs::GetFloat(world, "CityDensity", kDefaultCityDensity), most);
}

}  // namespace game
