#include "engine/render/draw_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/scene_collector.h"
#include "engine/render/view_camera.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/render_scene.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

Vec3 Column(const InstanceData& d, int c) {
  return {d.model[static_cast<std::size_t>(c * 4)], d.model[static_cast<std::size_t>(c * 4 + 1)],
          d.model[static_cast<std::size_t>(c * 4 + 2)]};
}

TEST(DrawBatches, CopiesOfAShapeShareOneBatchAndSeeThroughOnesGoLast) {
  DrawBatches b;
  const Mat4 at = Mat4::Translate({1, 2, 3});
  for (int i = 0; i < 3; ++i) b.AddShape(PrimitiveShape::Box, at, Vec3::one, Color::red);
  b.AddShape(PrimitiveShape::Sphere, at, Vec3::one, Color::blue);
  b.AddShape(PrimitiveShape::Box, at, Vec3::one, Color{1, 1, 1, 0.5f});
  b.AddShape(PrimitiveShape::Plane, at, {10, 0, 10}, Color::green);

  EXPECT_EQ(b.solid(DrawMesh::Box).size(), 3u);
  EXPECT_EQ(b.solid(DrawMesh::Sphere).size(), 1u);
  EXPECT_EQ(b.transparent(DrawMesh::Box).size(), 1u);
  EXPECT_EQ(b.solid(DrawMesh::Plane).size(), 1u);
  EXPECT_EQ(b.shapeInstanceCount(), 6u);
  EXPECT_FLOAT_EQ(b.solid(DrawMesh::Sphere)[0].color[2], 1);
  // A plane's missing height does not flatten its up axis (its normal would vanish).
  EXPECT_FLOAT_EQ(Column(b.solid(DrawMesh::Plane)[0], 1).y, 1);
  EXPECT_FLOAT_EQ(Column(b.solid(DrawMesh::Plane)[0], 0).x, 10);
}

TEST(DrawBatches, ACapsuleIsATubeBetweenTwoHemispheres) {
  DrawBatches b;
  b.AddShape(PrimitiveShape::Capsule, Mat4::identity, {0.5f, 2, 0.5f}, Color::white);
  ASSERT_EQ(b.solid(DrawMesh::Tube).size(), 1u);
  ASSERT_EQ(b.solid(DrawMesh::Hemisphere).size(), 2u);
  EXPECT_TRUE(b.solid(DrawMesh::Cylinder).empty());
  EXPECT_TRUE(b.solid(DrawMesh::Sphere).empty());
  // Body 2 - 0.5 tall; caps as wide as the capsule, centred on the body's ends, each bulging
  // away from the body: the top one up, the bottom one turned over.
  EXPECT_FLOAT_EQ(Column(b.solid(DrawMesh::Tube)[0], 1).y, 1.5f);
  for (const InstanceData& cap : b.solid(DrawMesh::Hemisphere)) {
    EXPECT_FLOAT_EQ(Column(cap, 0).x, 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(Column(cap, 1).y), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(cap.model[13]), 0.75f);
    EXPECT_GT(Column(cap, 1).y * cap.model[13], 0) << "a cap faces into the body";
    // A turn, not a mirror: a mirrored cap would show its inside with its faces culled.
    EXPECT_GT(Mat4{cap.model}.Determinant(), 0);
  }
  // Shorter than wide: no body left, the caps meet as one ball no taller than the capsule.
  b.Clear();
  b.AddShape(PrimitiveShape::Capsule, Mat4::identity, {1, 0.4f, 1}, Color::white);
  EXPECT_TRUE(b.solid(DrawMesh::Tube).empty());
  ASSERT_EQ(b.solid(DrawMesh::Hemisphere).size(), 2u);
  EXPECT_FLOAT_EQ(Column(b.solid(DrawMesh::Hemisphere)[0], 1).y, -0.4f);
  EXPECT_FLOAT_EQ(Column(b.solid(DrawMesh::Hemisphere)[1], 1).y, 0.4f);
}

TEST(DrawBatches, ASteadySceneReusesItsBuffers) {
  DrawBatches b;
  for (int i = 0; i < 500; ++i) b.AddShape(PrimitiveShape::Box, Mat4::identity, Vec3::one, {});
  const InstanceData* first = b.solid(DrawMesh::Box).data();
  b.Clear();
  EXPECT_TRUE(b.solid(DrawMesh::Box).empty());
  for (int i = 0; i < 500; ++i) b.AddShape(PrimitiveShape::Box, Mat4::identity, Vec3::one, {});
  EXPECT_EQ(b.solid(DrawMesh::Box).data(), first);
}

class CollectTest : public test::WorldFixture {
 protected:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  MeshRenderer& Add(const char* name, PrimitiveShape shape, const Vec3& at, bool shadow = false) {
    GameObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetShape(shape);
    r.SetCastShadow(shadow);
    return r;
  }

  Frustum View() {
    ViewCamera camera;
    camera.farClip = 200;
    return Frustum::FromViewProjection(camera.ProjectionMatrix(1) * camera.ViewMatrix());
  }
};

TEST_F(CollectTest, OnlyRenderersInViewBecomeInstances) {
  Add("BoxA", PrimitiveShape::Box, {0, 0, 10});
  Add("BoxB", PrimitiveShape::Box, {2, 0, 20});
  Add("Ball", PrimitiveShape::Sphere, {-1, 1, 15}, true);
  Add("BehindBox", PrimitiveShape::Box, {0, 0, -10});
  Add("FarBall", PrimitiveShape::Sphere, {0, 0, 500});
  MeshRenderer& off = Add("Off", PrimitiveShape::Box, {0, 0, 12});
  off.SetEnabled(false);

  DrawBatches batches;
  CollectStats stats;
  CollectScene(world().Service<RenderScene>(), View(), kAllLayers, batches, stats);
  EXPECT_EQ(stats.tested, 5u);  // the disabled one is not even looked at
  EXPECT_EQ(stats.drawn, 3u);
  EXPECT_EQ(batches.solid(DrawMesh::Box).size(), 2u);
  EXPECT_EQ(batches.solid(DrawMesh::Sphere).size(), 1u);
  ASSERT_EQ(batches.shadows().size(), 1u);  // only the ball casts one
  EXPECT_FLOAT_EQ(batches.shadows()[0].model[12], -1);
  EXPECT_NEAR(batches.shadows()[0].model[13], 0, 0.05f);  // on the ground below it
}

TEST_F(CollectTest, ACameraDrawsOnlyTheLayersInItsMask) {
  Add("Street", PrimitiveShape::Box, {0, 0, 10});
  MeshRenderer& icon = Add("Icon", PrimitiveShape::Quad, {0, 0, 12});
  icon.gameObject().SetLayer(5);
  DrawBatches batches;
  CollectStats stats;
  CollectScene(world().Service<RenderScene>(), View(), 1u << 5, batches, stats);
  EXPECT_EQ(stats.drawn, 1u);
  EXPECT_EQ(batches.solid(DrawMesh::Quad).size(), 1u);
  EXPECT_TRUE(batches.solid(DrawMesh::Box).empty());
}

TEST_F(CollectTest, ALayerDrawDistanceDropsWhatLiesBeyondItAndLeavesOtherLayersAlone) {
  // The camera looks down +z from the origin; boxes are one metre wide.
  constexpr int kProps = 12;
  struct Case {
    const char* name;
    float z;
    int layer;
    bool drawn;
  };
  const Case cases[] = {
      {"NearProp", 20, kProps, true},
      // Measured to the near face: the centre is 30.4 m off, the face 29.9 m.
      {"PropTouchingTheLimit", 30.4f, kProps, true},
      {"FarProp", 31, kProps, false},
      {"FarBuilding", 150, 0, true},  // its layer has no limit
  };
  for (const Case& c : cases)
    Add(c.name, PrimitiveShape::Box, {0, 0, c.z}).gameObject().SetLayer(c.layer);
  LayerCull cull;
  cull.distances[kProps] = 30;
  DrawBatches batches;
  CollectStats stats;
  CollectScene(world().Service<RenderScene>(), View(), cull, batches, stats);
  std::vector<float> drawnAt;
  for (const InstanceData& d : batches.solid(DrawMesh::Box)) drawnAt.push_back(d.model[14]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool found = std::find(drawnAt.begin(), drawnAt.end(), c.z) != drawnAt.end();
    EXPECT_EQ(found, c.drawn);
  }
  // Measured from the eye it is given: 20 m further back every prop is out of reach.
  cull.eye = {0, 0, -20};
  batches.Clear();
  CollectScene(world().Service<RenderScene>(), View(), cull, batches, stats);
  ASSERT_EQ(batches.solid(DrawMesh::Box).size(), 1u);
  EXPECT_FLOAT_EQ(batches.solid(DrawMesh::Box)[0].model[14], 150);
}

TEST_F(CollectTest, ShadowsFadeAsTheirCasterRises) {
  Add("Low", PrimitiveShape::Box, {0, 0.5f, 10}, true);
  Add("High", PrimitiveShape::Box, {3, kShadowFadeHeight * 0.5f + 0.5f, 20}, true);
  Add("OnARoof", PrimitiveShape::Box, {-3, kShadowFadeHeight + 5, 30}, true);
  DrawBatches batches;
  CollectStats stats;
  CollectScene(world().Service<RenderScene>(), View(), kAllLayers, batches, stats);
  ASSERT_EQ(batches.shadows().size(), 2u);
  float low = 0, high = 0;
  for (const InstanceData& s : batches.shadows()) (s.model[12] == 0 ? low : high) = s.color[3];
  EXPECT_GT(low, 0.5f);
  EXPECT_NEAR(high, low * 0.5f, 0.02f);
}

}  // namespace
}  // namespace eng
