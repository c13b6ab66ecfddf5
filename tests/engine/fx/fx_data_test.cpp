/*
 * Builds scenes with effect components from JSON and checks that the fields arrive in the live
 * objects. Each test writes a scene file into its own directory and passes the path to
 * BuildJsonScene. The good scene is then woken and stepped so that the particle effect plays
 * through to its stop action, while the bad one has to fail during the build.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/data/json_scenes.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "tests/engine/fx/fx_test_dir.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class FxDataTest : public test::WorldFixture {
 protected:
  test::FxTestDir dir_;
};

TEST_F(FxDataTest, ScenesPlaceEffectsWithTheirFields) {
  dir_.Write("scenes/fx.json", R"({"objects": [
    {"name": "Sparks", "components": [{"type": "Eng.ParticleSystem", "fields": {
      "duration": 0.5, "loop": false, "startLifetime": 0.4, "startSpeed": 6, "startSize": 0.2,
      "startColor": "#ffc000ff", "maxParticles": 64, "simulationSpace": "World",
      "emissionRate": 0, "bursts": [{"time": 0, "count": 24}], "shape": "Sphere",
      "stopAction": "Destroy"}}]},
    {"name": "Web", "components": [{"type": "Eng.LineRenderer", "fields": {
      "positions": [[0, 0, 0], [0, 5, 0]], "startWidth": 0.05, "endWidth": 0.02,
      "useWorldSpace": false}}]},
    {"name": "Hand", "components": [{"type": "Eng.TrailRenderer", "fields": {
      "time": 0.3, "minVertexDistance": 0.05, "emitting": false}}]}
  ]})");
  BuildJsonScene(world(), world().activeScene(), dir_.path() / "scenes/fx.json");
  // Building alone does not wake the objects. The effect starts playing when it is woken, before
  // any frame has run.
  for (GameObject* root : world().activeScene().roots()) world().AwakeTree(*root);

  ParticleSystem* sparks = world().Find("Sparks")->GetComponent<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_EQ(sparks->simulationSpace(), ParticleSimulationSpace::World);
  EXPECT_EQ(sparks->shape(), ParticleShape::Sphere);
  ASSERT_EQ(sparks->bursts().size(), 1u);
  EXPECT_EQ(sparks->bursts()[0].count, 24);
  // Taken while the effect exists, because the stop action destroys the object and leaves the
  // sparks pointer dangling. The Ref turns false instead.
  const Ref<GameObject> sparksObject = &sparks->gameObject();
  Step();
  EXPECT_EQ(sparks->particleCount(), 24);
  // Ends as soon as the object is gone; the limit of 60 frames keeps a broken stop action from
  // looping forever.
  for (int i = 0; i < 60 && sparksObject; ++i) Step();
  EXPECT_FALSE(sparksObject);  // a spawned burst removes itself

  const LineRenderer* web = world().Find("Web")->GetComponent<LineRenderer>();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->positionCount(), 2);
  EXPECT_EQ(web->GetPosition(1), (Vec3{0, 5, 0}));
  EXPECT_FLOAT_EQ(web->endWidth(), 0.02f);
  // A new line uses world space and a new trail emits, so false here and for the trail below can
  // only come from the file.
  EXPECT_FALSE(web->useWorldSpace());

  const TrailRenderer* hand = world().Find("Hand")->GetComponent<TrailRenderer>();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->emitting());
  EXPECT_FLOAT_EQ(hand->time(), 0.3f);
}

TEST_F(FxDataTest, AnUnknownEnumNameIsALoadError) {
  dir_.Write("scenes/bad.json", R"({"objects": [{"name": "Sparks", "components": [
    {"type": "Eng.ParticleSystem", "fields": {"stopAction": "Explode"}}]}]})");
  // The message itself is checked, so the exception is caught by hand. It has to list the accepted
  // names.
  try {
    BuildJsonScene(world(), world().activeScene(), dir_.path() / "scenes/bad.json");
    ADD_FAILURE() << "built";
  } catch (const std::exception& e) {
    EXPECT_NE(
        std::string(e.what()).find("is not a Eng.ParticleStopAction (None, Disable, Destroy)"),
        std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace eng
