#include "engine/render/draw_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/math/frustum.h"
#include "engine/render/draw_batches.h"
#include "engine/render/view_camera.h"

namespace eng {
namespace {

constexpr int kHeight = 720;

// A 60-degree camera at the origin looking down +z, 720 pixels high: one metre at a depth of one
// metre spans 360 / tan(30 degrees) = 623.5 pixels.
DetailView Perspective(const Quat& turn = Quat::identity) {
  ViewCamera camera;
  camera.rotation = turn;
  return DetailView::Of(camera.position, camera.ViewMatrix(), camera.ProjectionMatrix(16.0f / 9),
                        kHeight);
}

// Looking straight down from 400 m over a 160 m square, as the map does: 720 / 160 = 4.5 pixels a
// metre, however far below.
DetailView FromAbove() {
  ViewCamera camera;
  camera.position = {0, 400, 0};
  camera.rotation = Quat::Euler(90, 0, 0);
  camera.orthographic = true;
  camera.orthographicSize = 80;
  return DetailView::Of(camera.position, camera.ViewMatrix(), camera.ProjectionMatrix(1), kHeight);
}

constexpr float kPixelsPerMetre = 623.5f;

// The depth at which a circle of this radius shows as this many pixels in Perspective().
float DepthFor(float radius, float pixels) { return radius * kPixelsPerMetre / pixels; }

TEST(DetailLevel, TheOutlineTellsTheLevelInAPerspectiveView) {
  const DetailView view = Perspective();
  EXPECT_NEAR(view.pixelsPerMetre, kPixelsPerMetre, 0.5f);
  EXPECT_FALSE(view.orthographic);
  struct Case {
    const char* what;
    float radius;
    Vec3 centre;
    float reach;
    int level;
  };
  const Case cases[] = {
      // Each level keeps its surface within three quarters of a pixel: 16 segments up to 24.0
      // pixels of radius, 12 up to 14.3, 8 up to 7.0, 6 up to 3.75, 4 up to 1.5.
      {"a head filling the view", 0.12f, {0, 0, DepthFor(0.12f, 40)}, 0.12f, 0},
      {"a head a metre off", 0.1f, {0, 0, DepthFor(0.1f, 25) + 0.1f}, 0.1f, 0},
      {"just inside the 16-sided level", 0.1f, {0, 0, DepthFor(0.1f, 23.5f) + 0.1f}, 0.1f, 1},
      {"a head a few metres off", 0.1f, {0, 0, DepthFor(0.1f, 14) + 0.1f}, 0.1f, 2},
      {"a wrist across the room", 0.03f, {0, 0, DepthFor(0.03f, 6.5f) + 0.03f}, 0.03f, 3},
      {"a wrist across the street", 0.03f, {0, 0, DepthFor(0.03f, 3.5f) + 0.03f}, 0.03f, 4},
      {"a fingertip far off", 0.03f, {0, 0, DepthFor(0.03f, 1) + 0.03f}, 0.03f, 5},
      // Measured at its nearest depth: a long limb reaching toward the eye is drawn as near.
      {"a far centre with a near end", 0.03f, {0, 0, 3}, 2.9f, 0},
      {"straddling the eye", 0.03f, {0, 0, 0.5f}, 1, 0},
      {"behind the eye", 0.03f, {0, 0, -20}, 0.03f, 0},
      // Beside the axis at the same depth is the same size on screen.
      {"off to the side", 0.03f, {4, -2, DepthFor(0.03f, 1) + 0.03f}, 0.03f, 5},
      {"no radius", 0, {0, 0, 10}, 0, 0},
      {"a radius that is not a number", std::numeric_limits<float>::quiet_NaN(), {0, 0, 10}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetailLevel(view, c.centre, c.radius, c.reach), c.level) << c.what;
  }
}

TEST(DetailLevel, TheDepthIsAlongTheViewWhereverItLooks) {
  // Turned to look down +x: what lies 50 m along x is far, what lies 50 m along z is beside the
  // eye (at depth 0) and drawn finest.
  const DetailView view = Perspective(Quat::Euler(0, 90, 0));
  EXPECT_EQ(DetailLevel(view, {50, 0, 0}, 0.03f, 0.03f), 5);
  EXPECT_EQ(DetailLevel(view, {0, 0, 50}, 0.03f, 0.03f), 0);
}

TEST(DetailLevel, AnOrthographicViewGoesBySizeAlone) {
  const DetailView view = FromAbove();
  EXPECT_TRUE(view.orthographic);
  EXPECT_NEAR(view.pixelsPerMetre, 4.5f, 1e-3f);
  for (const float below : {10.0f, 300.0f}) {
    EXPECT_EQ(DetailLevel(view, {0, 400 - below, 0}, 0.2f, 0.2f), 5) << below;  // 0.9 pixels
    EXPECT_EQ(DetailLevel(view, {0, 400 - below, 0}, 6, 6), 0) << below;        // 27 pixels
  }
}

TEST(DetailLevel, WithoutAViewEverythingIsFinest) {
  const DetailView none;
  EXPECT_EQ(DetailLevel(none, {0, 0, 500}, 0.01f, 0.01f), 0);
  // A picture with no height has no pixels to measure by.
  ViewCamera camera;
  const DetailView flat =
      DetailView::Of(camera.position, camera.ViewMatrix(), camera.ProjectionMatrix(1), 0);
  EXPECT_EQ(DetailLevel(flat, {0, 0, 500}, 0.01f, 0.01f), 0);
}

TEST(DrawMeshSlot, EveryMeshAndLevelHasASlotOfItsOwn) {
  std::set<int> slots;
  for (DrawMesh mesh : {DrawMesh::Box, DrawMesh::Plane, DrawMesh::Quad}) {
    EXPECT_FALSE(IsRound(mesh));
    EXPECT_EQ(DrawMeshSlot(mesh, 0), DrawMeshSlot(mesh, 3));  // one level only
    slots.insert(DrawMeshSlot(mesh, 0));
  }
  for (DrawMesh mesh :
       {DrawMesh::Sphere, DrawMesh::Hemisphere, DrawMesh::Cylinder, DrawMesh::Tube}) {
    EXPECT_TRUE(IsRound(mesh));
    for (int detail = 0; detail < kDetailLevels; ++detail) slots.insert(DrawMeshSlot(mesh, detail));
    // Out of range reads as the nearest level there is.
    EXPECT_EQ(DrawMeshSlot(mesh, -1), DrawMeshSlot(mesh, 0));
    EXPECT_EQ(DrawMeshSlot(mesh, 99), DrawMeshSlot(mesh, kDetailLevels - 1));
  }
  EXPECT_EQ(slots.size(), static_cast<std::size_t>(kDrawMeshSlots));
  EXPECT_EQ(*slots.begin(), 0);
  EXPECT_EQ(*slots.rbegin(), kDrawMeshSlots - 1);
  // A value outside the enumeration (a corrupt load) is drawn as the box, not past the table.
  EXPECT_EQ(DrawMeshSlot(static_cast<DrawMesh>(200), 2), DrawMeshSlot(DrawMesh::Box, 0));
}

// The batches pick each copy's level from the view they were given; a capsule's three parts share
// one, chosen from the whole capsule, so their rims meet.
TEST(DrawBatchesDetail, CopiesGoToTheLevelTheirSizeOnScreenAsks) {
  DrawBatches b;
  b.SetDetailView(Perspective());
  const Vec3 limb{0.06f, 0.4f, 0.06f};  // a forearm, 3 cm round
  b.AddShape(PrimitiveShape::Capsule, Mat4::Translate({0, 0, 0.6f}), limb, Color::white);
  b.AddShape(PrimitiveShape::Capsule, Mat4::Translate({0, 0, 60}), limb, Color::white);
  b.AddShape(PrimitiveShape::Sphere, Mat4::Translate({0, 0, 60}), Vec3::one * 0.2f, Color::white);
  EXPECT_EQ(b.solid(DrawMesh::Tube, 0).size(), 1u);
  EXPECT_EQ(b.solid(DrawMesh::Hemisphere, 0).size(), 2u);
  constexpr int kCoarsest = kDetailLevels - 1;
  EXPECT_EQ(b.solid(DrawMesh::Tube, kCoarsest).size(), 1u);
  EXPECT_EQ(b.solid(DrawMesh::Hemisphere, kCoarsest).size(), 2u);
  EXPECT_EQ(b.solid(DrawMesh::Sphere, kCoarsest).size(), 1u);  // 20 cm across at 60 m: 2 pixels
  EXPECT_EQ(b.shapeInstanceCount(), 7u);
  // Clearing keeps the view: the same copies land where they did.
  b.Clear();
  b.AddShape(PrimitiveShape::Capsule, Mat4::Translate({0, 0, 60}), limb, Color::white);
  EXPECT_EQ(b.solid(DrawMesh::Tube, kCoarsest).size(), 1u);
}

// Parts wholly outside the view volume are left out; one that only reaches into it stays.
TEST(DrawBatchesDetail, CopiesOutsideTheViewVolumeAreLeftOut) {
  ViewCamera camera;  // at the origin looking down +z, 60 degrees high, 16:9
  camera.farClip = 100;
  const Frustum view =
      Frustum::FromViewProjection(camera.ProjectionMatrix(16.0f / 9) * camera.ViewMatrix());
  struct Case {
    const char* what;
    Vec3 at;
    bool kept;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind the eye", {0, 0, -3}, false},
      {"below the bottom edge", {0, -10, 5}, false},
      // The edge at 5 m runs 2.89 m below the axis; this half-metre ball's centre is just past it.
      {"reaching up over the bottom edge", {0, -3.1f, 5}, true},
      {"beyond the far plane", {0, 0, 120}, false},
  };
  DrawBatches b;
  for (const Case& c : cases) {
    b.Clear();
    b.CullTo(view);
    b.AddShape(PrimitiveShape::Sphere, Mat4::Translate(c.at), Vec3::one * 0.5f, Color::white);
    EXPECT_EQ(b.shapeInstanceCount(), c.kept ? 1u : 0u) << c.what;
    // Without a volume nothing is left out.
    b.StopCulling();
    b.AddShape(PrimitiveShape::Sphere, Mat4::Translate(c.at), Vec3::one * 0.5f, Color::white);
    EXPECT_EQ(b.shapeInstanceCount(), c.kept ? 2u : 1u) << c.what;
  }
}

}  // namespace
}  // namespace eng
