#pragma once
// Builds the city when the game scene wakes: reads the city file, makes the scene objects below
// its own object (see city_scene.h) and gives the world its navigation mesh, loaded from the
// cache when the city has not changed since it was baked. Bad data throws eng::DataError naming
// the file and the field, before anything is built: a scene without its city is no scene to play.
// Destroying the builder takes the city's navigation mesh away again, unless another has replaced
// it meanwhile.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "game/city/city_data.h"

namespace game {

class CityBuilder : public eng::Component {
  SF_TYPE(CityBuilder)

  template <class V>
  void Fields(V& v) {
    v("cityFile", cityFile);
    v("navCacheFile", navCacheFile);
  }

  // Under the world's CityPaths::DataDir, unless absolute.
  std::string cityFile = "city/city.json";
  // Under the world's CityPaths::CacheDir, unless absolute; empty bakes the mesh every time.
  std::string navCacheFile = "city_nav.bin";

  void Awake() override;
  void OnDestroy() override;

  // The city as loaded; null until it has been built (and when it could not be).
  const CityData* city() const { return city_.get(); }

 private:
  void CheckPlacement() const;

  std::unique_ptr<const CityData> city_;
  std::uint64_t navHash_ = 0;  // of the mesh this city installed; 0 for none
};

}  // namespace game
