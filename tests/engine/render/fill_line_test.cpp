// A renderer's fill height ("_Trans") becomes the world line its copies are cut at, measured from
// the lowest point of what it draws; renderers without one and everything after are drawn whole.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/math/frustum.h"
#include "engine/render/draw_batches.h"
#include "engine/render/scene_collector.h"
#include "engine/render/view_camera.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/render_scene.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class FillLineTest : public test::WorldFixture {
 protected:
  void Collect() {
    ViewCamera camera;
    camera.farClip = 200;
    const Frustum view =
        Frustum::FromViewProjection(camera.ProjectionMatrix(1) * camera.ViewMatrix());
    CollectStats stats;
    batches.Clear();
    CollectScene(world().Service<RenderScene>(), view, 0xffffffffu, batches, stats);
  }
  DrawBatches batches;
};

TEST_F(FillLineTest, EachRendererIsCutAtItsOwnHeightAboveItsBottom) {
  GameObject& tall = CreateObject("Tall");
  tall.transform().SetPosition({0, 3, 10});
  MeshRenderer& box = tall.AddComponent<MeshRenderer>();
  box.SetSize({1, 4, 1});  // from y 1 to 5
  box.shaderFloats().Set(kFillHeightProperty, 1.5f);
  GameObject& plain = CreateObject("Plain");
  plain.transform().SetPosition({0, 0, 20});
  plain.AddComponent<MeshRenderer>().SetShape(PrimitiveShape::Sphere);
  GameObject& hero = CreateObject("Hero");
  hero.transform().SetPosition({2, 4, 12});
  FigureRenderer& figure = hero.AddComponent<FigureRenderer>();
  figure.SetCastShadow(true);
  figure.shaderFloats().Set(kFillHeightProperty, 0.4f);

  Collect();
  const auto& boxes = batches.solid(DrawMesh::Box);
  // The plain sphere is drawn whole; the box at 1 + 1.5; every part of the figure (its box torso
  // among the boxes) at its feet + 0.4.
  ASSERT_FALSE(batches.solid(DrawMesh::Sphere).empty());
  bool sawBox = false, sawTorso = false;
  for (const InstanceData& d : boxes) {
    if (d.model[14] == 10) {
      EXPECT_NEAR(d.fill[0], 2.5f, 1e-4f);
      sawBox = true;
    } else {
      EXPECT_NEAR(d.fill[0], 4.4f, 1e-4f);
      sawTorso = true;
    }
  }
  EXPECT_TRUE(sawBox && sawTorso);
  for (const InstanceData& d : batches.solid(DrawMesh::Sphere)) {
    if (d.model[14] == 20) {
      EXPECT_EQ(d.fill[0], kNoFillLine);
    } else {
      EXPECT_NEAR(d.fill[0], 4.4f, 1e-4f);  // the figure's head
    }
  }
  for (const InstanceData& s : batches.shadows()) EXPECT_EQ(s.fill[0], kNoFillLine);
  EXPECT_EQ(batches.fillLine(), kNoFillLine);  // nothing leaks into what is added next

  // Taking the value away draws the renderer whole again.
  box.shaderFloats().Remove(kFillHeightProperty);
  Collect();
  for (const InstanceData& d : batches.solid(DrawMesh::Box)) {
    if (d.model[14] == 10) {
      EXPECT_EQ(d.fill[0], kNoFillLine);
    }
  }
}

TEST(DrawBatchesFill, ClearForgetsTheLine) {
  DrawBatches b;
  b.SetFillLine(2);
  b.AddShape(PrimitiveShape::Capsule, Mat4::identity, {0.5f, 2, 0.5f}, Color::white);
  ASSERT_EQ(b.solid(DrawMesh::Hemisphere).size(), 2u);
  for (const InstanceData& d : b.solid(DrawMesh::Hemisphere)) EXPECT_EQ(d.fill[0], 2);
  EXPECT_EQ(b.solid(DrawMesh::Tube).at(0).fill[0], 2);
  b.Clear();
  b.AddShape(PrimitiveShape::Box, Mat4::identity, Vec3::one, Color::white);
  EXPECT_EQ(b.solid(DrawMesh::Box).at(0).fill[0], kNoFillLine);
}

}  // namespace
}  // namespace eng
