// The city builder in a headless world, over the checked-in city: the objects it makes, what
// physics and navigation see of them, the cached navigation mesh, and what bad data does.
#include "game/city/city_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/data/json_scenes.h"
#include "engine/data/layer_names.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "game/city/city_paths.h"
#include "game/city/water.h"
#include "game/city/zip_edges.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using eng::GameObject;
using eng::Vec3;

class CityBuilderTest : public eng::test::WorldFixture {
 protected:
  // One cache for the whole suite, so the mesh is baked once per run, not once per test.
  static void SetUpTestSuite() {
    CacheDir() = std::filesystem::temp_directory_path() /
                 ("city_builder_test_" + std::to_string(::getpid()));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(CacheDir()); }
  static std::filesystem::path& CacheDir() {
    static std::filesystem::path dir;
    return dir;
  }

  void SetUp() override {
    CityPaths::SetCacheDir(world(), CacheDir());  // each test's world is told the suite's cache
    eng::LoadLayers(world().data(), SF_TEST_DATA_DIR);
  }
  void TearDown() override { WorldFixture::TearDown(); }

  // The builder wakes inside AddComponent unless its object is inactive; this one fills the
  // fields first.
  CityBuilder& Build(const std::string& cityFile = "city/city.json") {
    GameObject& root = CreateObject("City");
    root.SetActive(false);
    CityBuilder& builder = root.AddComponent<CityBuilder>();
    builder.cityFile = cityFile;
    root.SetActive(true);
    return builder;
  }

  static GameObject& Child(GameObject& parent, const std::string& name) {
    eng::Transform* t = parent.transform().Find(name);
    if (!t) throw std::runtime_error("no child " + name);
    return t->gameObject();
  }

  int Layer(const char* name) const { return eng::Layers::NameToLayer(world(), name); }

  // The builder's fault, and its object in root.
  std::string BuildFault(const std::string& cityFile, GameObject*& root) {
    root = &CreateObject("City");
    root->SetActive(false);
    root->AddComponent<CityBuilder>().cityFile = cityFile;
    try {
      root->SetActive(true);
    } catch (const eng::DataError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(CityBuilderTest, MakesAnObjectForEveryPartOfTheCity) {
  CityBuilder& builder = Build();
  ASSERT_NE(builder.city(), nullptr) << (log().Lines().empty() ? "" : log().Lines()[0].text);
  const CityData& city = *builder.city();
  GameObject& root = builder.gameObject();

  GameObject& buildings = Child(root, "Buildings");
  ASSERT_EQ(buildings.transform().childCount(), static_cast<int>(city.buildings.size()));
  for (std::size_t i = 0; i < city.buildings.size(); ++i) {
    SCOPED_TRACE("building " + std::to_string(i));
    const CityBuilding& data = city.buildings[i];
    GameObject& building = buildings.transform().GetChild(static_cast<int>(i)).gameObject();
    GameObject& body = Child(building, "Body");
    EXPECT_EQ(body.layer(), Layer("Ground"));
    auto* box = body.GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->bounds().Size(), (Vec3{data.sizeX, data.height, data.sizeZ}));
    EXPECT_EQ(box->bounds().center, (Vec3{data.x, data.height / 2, data.z}));

    int walls = 0;
    for (const char* face : {"Wall+X", "Wall-X", "Wall+Z", "Wall-Z"}) {
      if (eng::Transform* w = building.transform().Find(face)) {
        EXPECT_EQ(w->gameObject().layer(), Layer("Climbable"));
        ++walls;
      }
    }
    EXPECT_EQ(walls, std::popcount(data.climbableFaces));

    auto* zip = building.GetComponent<ZipEdges>();
    ASSERT_NE(zip, nullptr);
    EXPECT_TRUE(zip->isRound);
    ASSERT_EQ(zip->edges.size(), data.edges.size());
    for (std::size_t e = 0; e < data.edges.size(); ++e) {
      ASSERT_TRUE(zip->edges[e].pointA && zip->edges[e].pointB);
      EXPECT_EQ(zip->edges[e].pointA->position(), data.edges[e].a) << "edge " << e;
      EXPECT_EQ(zip->edges[e].pointB->position(), data.edges[e].b) << "edge " << e;
    }
    // Neighbouring edges share their corner node.
    EXPECT_EQ(zip->edges[0].pointB, zip->edges[1].pointA);
  }

  GameObject& zipPoints = Child(root, "ZipPoints");
  ASSERT_EQ(zipPoints.transform().childCount(), static_cast<int>(city.zipPoints.size()));
  for (int i = 0; i < zipPoints.transform().childCount(); ++i) {
    GameObject& p = zipPoints.transform().GetChild(i).gameObject();
    EXPECT_EQ(p.layer(), Layer("ZipPoint"));
    EXPECT_EQ(p.transform().position(), city.zipPoints[static_cast<std::size_t>(i)].position);
    ASSERT_NE(p.GetComponent<eng::SphereCollider>(), nullptr);
    EXPECT_TRUE(p.GetComponent<eng::SphereCollider>()->isTrigger());
    const bool post = city.zipPoints[static_cast<std::size_t>(i)].kind == ZipPointKind::Post;
    EXPECT_EQ(p.transform().Find("Post") != nullptr, post);
  }

  GameObject& water = Child(Child(root, "Water"), "Water_0");
  EXPECT_NE(water.GetComponent<Water>(), nullptr);
  EXPECT_EQ(water.layer(), Layer("Water"));
  EXPECT_EQ(water.transform().position(), city.water[0].surface);
  EXPECT_TRUE(water.GetComponent<eng::BoxCollider>()->isTrigger());

  GameObject& zones = Child(root, "SpeedZones");
  ASSERT_EQ(zones.transform().childCount(), static_cast<int>(city.speedZones.size()));
  EXPECT_TRUE(zones.transform().GetChild(0).gameObject().CompareTag("SpeedZone"));

  GameObject& route = Child(root, "ChaseRoute");
  ASSERT_EQ(route.transform().childCount(), static_cast<int>(city.chaseRoute.size()));
  for (int i = 0; i < route.transform().childCount(); ++i) {
    EXPECT_EQ(route.transform().GetChild(i).position(),
              city.chaseRoute[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(Child(root, "SidewalkLoops").transform().childCount(),
            static_cast<int>(city.sidewalkLoops.size()));
  EXPECT_EQ(Child(root, "SpawnPoints").transform().childCount(),
            static_cast<int>(city.spawnPoints.size()));
  const CityMissionSite& site = city.missionSites.back();
  EXPECT_EQ(Child(Child(root, "MissionSites"), site.kind + "_" + std::to_string(site.index))
                .transform()
                .position(),
            site.position);
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), 0u);
}

// What the movement, spawning and water code will ask of physics.
TEST_F(CityBuilderTest, PhysicsSeesRoofsStreetsWallsZipPointsAndWater) {
  const CityData& city = *Build().city();
  const eng::LayerMask ground = eng::LayerMask::GetMask(world(), {"Ground"});

  const CityBuilding* tower = nullptr;
  for (const CityBuilding& b : city.buildings) {
    if (!tower || b.height > tower->height) tower = &b;
  }
  eng::RaycastHit hit;
  ASSERT_TRUE(
      eng::Physics::Raycast(world(), {tower->x, 500, tower->z}, Vec3::down, hit, 1000, ground));
  EXPECT_NEAR(hit.point.y, tower->height, 1e-3f);

  const GroundRect& street = city.streets[0];
  const float sx = (street.minX + street.maxX) / 2;
  ASSERT_TRUE(eng::Physics::Raycast(world(), {sx, 5, 0}, Vec3::down, hit, 10, ground));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);

  // A wall climb starts on a climbable face: the ray from the street toward a building hits one.
  const eng::LayerMask climbable = eng::LayerMask::GetMask(world(), {"Climbable"});
  int climbableHits = 0;
  for (const CityBuilding& b : city.buildings) {
    if (!(b.climbableFaces & kFaceNegX)) continue;
    const Vec3 from{b.x - b.sizeX / 2 - 3, 5, b.z};
    ASSERT_TRUE(eng::Physics::Raycast(world(), from, Vec3::right, hit, 5, climbable)) << b.x;
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    ++climbableHits;
  }
  EXPECT_GT(climbableHits, 0);

  // The spawner's ring search: zip-point colliders more than 30 and at most 120 from the site.
  const eng::LayerMask zipLayer = eng::LayerMask::GetMask(world(), {"ZipPoint"});
  std::vector<eng::Collider*> inner, outer;
  for (const CityMissionSite& site : city.missionSites) {
    eng::Physics::OverlapSphere(world(), site.position, 30, inner, zipLayer);
    eng::Physics::OverlapSphere(world(), site.position, 120, outer, zipLayer);
    EXPECT_GE(outer.size() - inner.size(), 3u) << site.kind << " " << site.index;
  }

  // The underwater check casts up through the surface and hits the water volume as a trigger.
  const CityWater& w = city.water[0];
  const eng::LayerMask water = eng::LayerMask::GetMask(world(), {"Water"});
  ASSERT_TRUE(eng::Physics::Raycast(world(), w.surface + Vec3{0, -2, 0}, Vec3::up, hit, 100, water,
                                    eng::QueryTriggerInteraction::Collide));
  EXPECT_NE(hit.collider()->GetComponentInParent<Water>(), nullptr);
  EXPECT_FALSE(eng::Physics::Raycast(world(), w.surface + Vec3{0, 0.5f, 0}, Vec3::up, hit, 100,
                                     water, eng::QueryTriggerInteraction::Collide))
      << "above the surface is out of the water";
}

TEST_F(CityBuilderTest, NavigationRunsAlongStreetsAndAroundBuildings) {
  const CityData& city = *Build().city();
  eng::NavSystem* nav = eng::NavSystem::For(world());
  ASSERT_NE(nav, nullptr);
  ASSERT_TRUE(nav->mesh().IsBuilt());

  // Along one street between two of its crossings: straight down the street.
  const GroundRect& street = city.streets[2];
  const float x = (street.minX + street.maxX) / 2;
  const Vec3 from{x, 0, -200}, to{x, 0, 250};
  eng::NavPath path;
  ASSERT_TRUE(nav->mesh().FindPath(from, to, path));
  EXPECT_EQ(path.status, eng::NavPathStatus::Complete);
  EXPECT_NEAR(path.Length(), Vec3::Distance(from, to), 1.0f);
  for (const Vec3& corner : path.corners) {
    EXPECT_TRUE(street.Contains(corner.x, corner.z)) << corner.x << ", " << corner.z;
    EXPECT_NEAR(corner.y, 0, 0.5f);
  }

  // A building is in the way: the nearest walkable point to its middle is outside it.
  const CityBuilding& b = city.buildings[0];
  eng::NavHit hit;
  ASSERT_TRUE(nav->mesh().SamplePosition({b.x, 0, b.z}, 60, hit));
  EXPECT_FALSE(b.Footprint().Contains(hit.position.x, hit.position.z));
  // And the water is not walked.
  EXPECT_FALSE(nav->mesh().SamplePosition(city.water[0].surface + Vec3{0, -7, 0}, 3, hit));
}

TEST_F(CityBuilderTest, ASecondBuildLoadsTheCachedMesh) {
  CityBuilder& first = Build();
  ASSERT_NE(first.city(), nullptr);
  ASSERT_TRUE(std::filesystem::exists(CacheDir() / "city_nav.bin"));
  world().DestroyImmediate(first.gameObject());
  log().Clear();

  CityBuilder& second = Build();
  ASSERT_NE(second.city(), nullptr);
  EXPECT_FALSE(log().Contains("baking")) << "the city did not change, the cache is good";
  EXPECT_TRUE(eng::NavSystem::For(world())->mesh().IsBuilt());
}

TEST_F(CityBuilderTest, TheMeshGoesWithTheCity) {
  CityBuilder& builder = Build();
  ASSERT_TRUE(eng::NavSystem::For(world())->mesh().IsBuilt());
  world().Destroy(builder.gameObject());
  Step();
  EXPECT_FALSE(eng::NavSystem::For(world())->mesh().IsBuilt()) << "no paths through a lost city";
}

// The City object of the real game scene, loaded the way the game loads scenes.
TEST_F(CityBuilderTest, TheGameSceneBuildsTheCity) {
  const std::string gameScene = SF_TEST_DATA_DIR "/scenes/game.json";
  const nlohmann::json file = eng::ReadJsonFile(gameScene, gameScene);
  nlohmann::json city;
  for (const nlohmann::json& object : file.at("objects")) {
    if (object.value("name", "") == "City") city = object;
  }
  ASSERT_TRUE(city.is_object()) << gameScene << " has no City object";
  std::filesystem::create_directories(CacheDir());
  const std::filesystem::path scene = CacheDir() / "city_scene.json";
  std::ofstream(scene) << nlohmann::json{{"objects", {city}}}.dump();
  SetScenes({"game"},
            [scene](eng::World& w, eng::Scene& s, int) { eng::BuildJsonScene(w, s, scene); });

  world().LoadScene(0);
  Step();
  GameObject* buildings = world().Find("/City/Buildings");
  ASSERT_NE(buildings, nullptr) << (log().Lines().empty() ? "" : log().Lines()[0].text);
  EXPECT_GT(buildings->transform().childCount(), 100);
  ASSERT_NE(eng::NavSystem::For(world()), nullptr);
  EXPECT_TRUE(eng::NavSystem::For(world())->mesh().IsBuilt());
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

// A city that does not load stops the program (the scene would have no ground): the fault is a
// DataError naming the file and the field, and nothing of the city is built.

TEST_F(CityBuilderTest, BadCityFileIsADataErrorAndNoCity) {
  const std::filesystem::path bad = CacheDir() / "bad_city.json";
  std::filesystem::create_directories(CacheDir());
  std::ofstream(bad) << R"({"format": 1, "seed": "seven"})";
  GameObject* city = nullptr;
  const std::string fault = BuildFault(bad.string(), city);
  EXPECT_NE(fault.find("CityBuilder on \"City\": "), std::string::npos) << fault;
  EXPECT_NE(fault.find("bad_city.json: seed: expected a whole number of 0 or more"),
            std::string::npos)
      << fault;
  EXPECT_EQ(city->transform().childCount(), 0);
  EXPECT_EQ(city->GetComponent<CityBuilder>()->city(), nullptr);
}

TEST_F(CityBuilderTest, UnnamedLayerIsADataErrorAndNoCity) {
  eng::Layers::Reset(world());  // only the built-in names: no "Ground"
  GameObject* city = nullptr;
  const std::string fault = BuildFault("city/city.json", city);
  EXPECT_NE(fault.find("the city needs a layer named \"Ground\""), std::string::npos) << fault;
  EXPECT_EQ(city->transform().childCount(), 0);
}

}  // namespace
}  // namespace game
