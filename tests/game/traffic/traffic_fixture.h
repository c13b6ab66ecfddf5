#pragma once
// A small town for the traffic: a ground slab and a grid of streets, the shipped car templates,
// and a hero that is only a transform.
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "game/city/city_records.h"
#include "game/city/traffic/traffic_controller.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class TrafficFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::LoadLayers(world().data(), SF_TEST_DATA_DIR);
    eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
    // The cars' sounds; files of types this binary does not link are left out.
    std::vector<std::string> otherTypes;
    eng::Assets::SetDataDir(world(), SF_TEST_DATA_DIR, &otherTypes);
    eng::GameObject& ground = CreateObject("Ground");
    eng::BoxCollider& slab = ground.AddComponent<eng::BoxCollider>();
    slab.SetCenter({0, -0.5f, 0});
    slab.SetSize({2000, 1, 2000});
    hero = &CreateObject("Hero").transform();
    hero->SetPosition({50, 1, 50});  // inside a block, in no car's way
  }
  void TearDown() override { WorldFixture::TearDown(); }

  // Streets 12 m wide: north-south ones at each x, east-west ones at each z, all 600 m long.
  static std::vector<GroundRect> Grid(const std::vector<float>& xs, const std::vector<float>& zs) {
    std::vector<GroundRect> streets;
    for (float x : xs) streets.push_back({x - 6, -300, x + 6, 300});
    for (float z : zs) streets.push_back({-300, z - 6, 300, z + 6});
    return streets;
  }

  TrafficController& MakeTraffic(int count, const std::vector<GroundRect>& streets) {
    eng::GameObject& object = CreateObject("Traffic");
    object.SetActive(false);
    TrafficController& traffic = object.AddComponent<TrafficController>();
    traffic.vehicleTemplate = eng::Templates::Find(world(), "TrafficCar");
    traffic.SetStreets(streets);
    traffic.SetVehicleCount(count);
    traffic.SetPlayer(*hero);
    object.SetActive(true);
    return traffic;
  }

  eng::Transform* hero = nullptr;
};

}  // namespace game::test
