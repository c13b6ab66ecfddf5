#pragma once
// Puts a pedestrian spawner on every sidewalk loop of the city when the scene starts: the city's
// loops are made by its builder as the scene wakes, so they cannot be named in the scene file.
// Each spawner stands at the middle of its loop and walks that loop.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class CityBuilder;

class SidewalkSpawners : public eng::Component {
  SF_TYPE(SidewalkSpawners)

  eng::Ref<CityBuilder> city;
  float spawnDistance = 30;  // each spawner's activation distance

  template <class V>
  void Fields(V& v) {
    v("city", city);
    v("spawnDistance", spawnDistance);
  }

  void Start() override;
};

}  // namespace game
