#pragma once
// How crowded the city is: the stored "CityDensity" setting (0 to 1, 0.5 by default) turned into
// a count, truncated: (int)(density x most). A negative or broken stored value (a hand-edited
// save) gives none, and a huge one is bounded by most's own range.
namespace eng {
class World;
}

namespace game {

inline constexpr float kDefaultCityDensity = 0.5f;

int CityDensityCount(float density, int most);
// The same from the stored setting.
int StoredCityDensityCount(const eng::World& world, int most);

}  // namespace game
