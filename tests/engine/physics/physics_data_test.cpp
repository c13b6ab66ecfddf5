/*
 * Checks how physics is set up from data and how it answers bad input. Most of the tests write
 * JSON into a scratch directory of their own, point a loader at it and read the outcome from the
 * scene, the components or the error thrown. The shipped settings are loaded from the real data
 * directory instead, and the last two tests set colliders directly and read the log or the
 * callbacks. Layer names must be known to the world before a file that uses them is loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "engine/data/type_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layer_mask_field.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/spring_joint.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

// Owns a scratch directory for as long as it lives and removes the whole tree at the end. The
// process id keeps parallel test runs apart, and the counter keeps apart the fixtures of one
// process.
class DataDir {
 public:
  DataDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("sf_physics_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_ / "config");
    std::filesystem::create_directories(path_ / "templates");
  }
  ~DataDir() { std::filesystem::remove_all(path_); }
  // Replaces the file if it is there, which the loop over bad settings relies on. It makes no
  // directories, so the path must start with config or templates.
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(path_ / relative) << text;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class PhysicsData : public PhysicsWorld {
 protected:
  PhysicsData() {
    // The JSON below names these layers, while the tests ask the matrix by number: 8, 11 and 12.
    Layers::Set(world(), 8, "Player");
    Layers::Set(world(), 11, "NoCollisions");
    Layers::Set(world(), 12, "Props");
  }
  DataDir dir_;
};

TEST_F(PhysicsData, SettingsFileSetsGravityTriggersAndIgnoredPairs) {
  dir_.Write("config/physics.json", R"({
    "gravity": [0, -20, 0],
    "queriesHitTriggers": false,
    "ignoreLayerCollisions": [["Player", "Props"], ["NoCollisions", "*"]]
  })");
  // Takes the data root and finds config/physics.json below it.
  physics().LoadSettings(dir_.path());
  const PhysicsScene& scene = physics().scene();
  EXPECT_EQ(scene.gravity(), Vec3(0, -20, 0));
  EXPECT_FALSE(scene.queriesHitTriggers());
  EXPECT_TRUE(scene.matrix().Ignores(12, 8));
  // Ignoring Player with Props must not spill over to Player with itself.
  EXPECT_FALSE(scene.matrix().Ignores(8, 8));
  // The star has to cover layers that were given no name here, such as 31, and the row's own layer
  // 11.
  for (int layer : {0, 8, 11, 31}) EXPECT_TRUE(scene.matrix().Ignores(11, layer)) << layer;
}

TEST_F(PhysicsData, BadSettingsNameTheFileAndChangeNothing) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Some cases pair a good gravity with a later mistake, so a loader that applied values as it
  // read them would leave -20 behind. The cut-off file has no setting to blame, so only the file
  // name is looked for.
  const Case cases[] = {
      {R"({"gravity": [0, -20]})", "gravity: expected [x, y, z]"},
      {R"({"ignoreLayerCollisions": [["Player", "Nobody"]]})", "no layer is named \"Nobody\""},
      {R"({"ignoreLayerCollisions": [["Player"]]})", "ignoreLayerCollisions[0]"},
      {R"({"queriesHitTriggers": 1})", "expected true or false"},
      {R"({"gravity": [0, -20, 0], "friction": 2})", "\"friction\" is not a physics setting"},
      {R"({"gravity": [0, -20, 0], )", "physics.json"},
  };
  for (const Case& c : cases) {
    dir_.Write("config/physics.json", c.text);
    try {
      physics().LoadSettings(dir_.path());
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("physics.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // All cases share one world, so the defaults must still stand after each refused file.
    EXPECT_EQ(physics().scene().gravity(), Vec3(0, -9.81f, 0));
    EXPECT_FALSE(physics().scene().matrix().Ignores(8, 12));
  }
}

TEST_F(PhysicsData, TheShippedSettingsLoad) {
  // The settings refer to layers by name, so the names are loaded first.
  LoadLayers(world().data(), SF_TEST_DATA_DIR);
  physics().LoadSettings(SF_TEST_DATA_DIR);
  const CollisionMatrix& m = physics().scene().matrix();
  const int noCollisions = Layers::NameToLayer(world(), "NoCollisions");
  const int player = Layers::NameToLayer(world(), "Player");
  // These numbers index the matrix below, so a name that is not found must stop the test here.
  ASSERT_GE(noCollisions, 0);
  ASSERT_GE(player, 0);
  EXPECT_TRUE(m.Ignores(noCollisions, Layers::NameToLayer(world(), "Default")));
  EXPECT_TRUE(m.Ignores(Layers::NameToLayer(world(), "NoPhysicInteractions"), player));
  EXPECT_FALSE(m.Ignores(player, Layers::NameToLayer(world(), "Props")));  // the swing switches it
  EXPECT_FALSE(m.Ignores(player, Layers::NameToLayer(world(), "Default")));
}

TEST_F(PhysicsData, ComponentsAreRegisteredWithTheirFields) {
  for (const char* name :
       {"Eng.Rigidbody", "Eng.BoxCollider", "Eng.SphereCollider", "Eng.CapsuleCollider",
        "Eng.MeshCollider", "Eng.CharacterController", "Eng.SpringJoint"}) {
    const TypeInfo* type = TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->IsA("Eng.Component")) << name;
    EXPECT_FALSE(type->IsAbstract()) << name;
  }
  EXPECT_TRUE(TypeRegistry::Find("Eng.BoxCollider")->IsA("Eng.Collider"));
  // Collider is only a base to look up by, so unlike the components above it must not be one a
  // template can create.
  EXPECT_TRUE(TypeRegistry::Find("Eng.Collider")->IsAbstract());

  dir_.Write("templates/Crate.json", R"({
    "layer": "Props",
    "components": [
      { "type": "Eng.BoxCollider", "fields": { "size": [2, 1, 2], "center": [0, 0.5, 0] } },
      { "type": "Eng.Rigidbody",
        "fields": { "mass": 20, "drag": 1.5, "freezeRotationY": true, "canSleep": false,
                    "interpolation": "Interpolate" } }
    ]
  })");
  Templates::SetDataDir(world(), dir_.path());
  GameObject* crate = Templates::Instantiate(world(), "Crate", {0, 5, 0}, Quat::identity);
  ASSERT_NE(crate, nullptr);
  auto* rb = crate->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass(), 20);
  EXPECT_FLOAT_EQ(rb->drag(), 1.5f);
  // The file's separate freezeRotationY switch ends up as one flag among the constraints, and
  // equality shows that no other flag came with it.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationY);
  EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
  auto* box = crate->GetComponent<BoxCollider>();
  // The template lists the collider before the body, and the two must still find each other.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(box->bounds().Size().x, 2, 1e-4f);
  // The object's height of 5 plus the collider's centre of 0.5 gives 5.5.
  EXPECT_NEAR(box->bounds().center.y, 5.5f, 1e-4f);
  // Finds the crate through the mask of Props alone, which shows that the template's layer name
  // was applied.
  EXPECT_TRUE(
      Physics::CheckSphere(world(), {0, 5.5f, 0}, 0.1f, LayerMask::GetMask(world(), {"Props"})));
}

// A component with a layer-mask field, as the game's player data has.
struct Probe : Component {
  SF_TYPE(Probe)
  template <class V>
  void Fields(V& v) {
    // This string is the key a template must use, and the error for a bad value has to repeat it.
    v("groundLayer", groundLayer);
  }
  LayerMask groundLayer;
};

TEST_F(PhysicsData, LayerMaskFieldsTakeNumbersOrNames) {
  dir_.Write("templates/ProbeA.json",
             R"({"components": [{"type": "Test.PhysicsProbe", "fields": {"groundLayer": 6}}]})");
  dir_.Write("templates/ProbeB.json", R"({"components": [{"type": "Test.PhysicsProbe",
             "fields": {"groundLayer": ["Player", "Props"]}}]})");
  dir_.Write("templates/ProbeC.json", R"({"components": [{"type": "Test.PhysicsProbe",
             "fields": {"groundLayer": ["Nobody"]}}]})");
  Templates::SetDataDir(world(), dir_.path());
  GameObject* a = Templates::Instantiate(world(), "ProbeA", Vec3::zero, Quat::identity);
  GameObject* b = Templates::Instantiate(world(), "ProbeB", Vec3::zero, Quat::identity);
  ASSERT_TRUE(a && b);
  // A plain number is the mask itself, not a layer: 6 is binary 110, so layers 1 and 2.
  EXPECT_EQ(a->GetComponent<Probe>()->groundLayer.value, 6u);
  // Names are turned into bits and joined: 256 for layer 8 and 4096 for layer 12 make 4352.
  EXPECT_EQ(b->GetComponent<Probe>()->groundLayer.value, (1u << 8) | (1u << 12));
  try {
    Templates::Instantiate(world(), "ProbeC", Vec3::zero, Quat::identity);
    ADD_FAILURE() << "an unknown layer name was accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("groundLayer"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Nobody"), std::string::npos) << e.what();
  }
}

TEST_F(PhysicsData, BadShapesAreReportedAndLeftOutUntilMended) {
  GameObject& o = CreateObject("Odd");
  auto& mesh = o.AddComponent<MeshCollider>();  // no mesh yet: nothing to say
  EXPECT_EQ(log().Count(LogLevel::Error), 0u);
  auto bad = std::make_shared<TriangleMesh>();
  bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // There are three vertices, 0 to 2, so the 5 in third place points past the end; the log counts
  // places from zero and calls it index 2.
  bad->indices = {0, 1, 5};
  mesh.SetMesh(bad);
  EXPECT_EQ(log().Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log().Contains("\"Odd\""));
  EXPECT_TRUE(log().Contains("index 2 is 5"));
  // The point lies inside the triangle, so a miss means that the bad mesh was left out of the
  // scene.
  EXPECT_FALSE(Physics::CheckSphere(world(), {0.2f, 0, 0.2f}, 0.1f));

  // A fresh copy, so the mesh already handed over is not changed behind the collider's back.
  auto good = std::make_shared<TriangleMesh>(*bad);
  good->indices = {0, 2, 1};
  mesh.SetMesh(good);
  EXPECT_TRUE(Physics::CheckSphere(world(), {0.2f, 0, 0.2f}, 0.1f));
  mesh.SetIsTrigger(true);  // a mesh cannot be a trigger: refused, and it stays solid
  EXPECT_FALSE(mesh.isTrigger());
  // The log is not reset between the parts, so each refusal adds one to the count: 1, 2, then 3.
  EXPECT_EQ(log().Count(LogLevel::Error), 2u);

  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.SetDirection(3);
  // The refused 3 leaves the direction at 1.
  EXPECT_EQ(capsule.direction(), 1);
  EXPECT_EQ(log().Count(LogLevel::Error), 3u);
}

TEST_F(PhysicsData, SwitchingTriggerToSolidEndsItsOverlapsForBothSides) {
  std::vector<Heard> volumeHeard, ballHeard;
  GameObject& volume = CreateObject("Volume");
  auto& box = volume.AddComponent<BoxCollider>();
  box.SetSize({4, 4, 4});
  box.SetIsTrigger(true);
  volume.AddComponent<ContactLog>(volumeHeard);
  GameObject& ball = Ball("Ball", Vec3::zero);
  // Without gravity the ball stays in the middle of the volume, so only the switch can end the
  // overlap.
  ball.GetComponent<Rigidbody>()->SetUseGravity(false);
  ball.AddComponent<ContactLog>(ballHeard);
  Step(2);
  box.SetIsTrigger(false);
  // No step runs after the switch, so both exits must be delivered from within SetIsTrigger.
  EXPECT_EQ(Count(volumeHeard, "TriggerExit"), 1);
  EXPECT_EQ(Count(ballHeard, "TriggerExit"), 1);
}

}  // namespace
}  // namespace eng::test

// Stands outside the namespaces and ties the type to the name the probe templates ask for;
// Instantiate finds Probe by that string.
SF_REGISTER(eng::test::Probe, "Test.PhysicsProbe", SF_BASES(eng::Component));
