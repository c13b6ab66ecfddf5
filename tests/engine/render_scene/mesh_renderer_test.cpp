/*
 * Checks that the scene's mesh list holds just the renderers that are live, and that a renderer's
 * world bounds follow its shape, size, offset and transform. The list tests switch objects and
 * components on and off or destroy them, then take a snapshot with Live and compare addresses. The
 * bounds tests set up one object and read WorldBounds directly.
 */
#include "engine/render_scene/mesh_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/render_scene/render_scene.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class MeshRendererTest : public test::WorldFixture {
 protected:
  RenderScene& scene() { return world().Service<RenderScene>(); }

  // Copies addresses, so the result tells which renderers are listed and stays as it was when the
  // list changes later. The pointers are good only while their renderers exist.
  std::vector<const MeshRenderer*> Live() {
    std::vector<const MeshRenderer*> out;
    for (std::size_t i = 0; i < scene().meshes().size(); ++i) out.push_back(&scene().meshes()[i]);
    return out;
  }
};

TEST_F(MeshRendererTest, OnlyLiveRenderersAreListed) {
  GameObject& parent = CreateObject("Parent");
  GameObject& a = CreateObject("A", &parent);
  GameObject& b = CreateObject("B");
  GameObject& c = CreateObject("C");
  MeshRenderer& ra = a.AddComponent<MeshRenderer>();
  MeshRenderer& rb = b.AddComponent<MeshRenderer>();
  MeshRenderer& rc = c.AddComponent<MeshRenderer>();
  EXPECT_EQ(Live().size(), 3u);

  parent.SetActive(false);  // deactivating above takes the child's renderer off
  rb.SetEnabled(false);
  // Comparing whole lists works here because one renderer is left; with more, the tests search
  // instead, as the order is not part of the contract.
  EXPECT_EQ(Live(), std::vector<const MeshRenderer*>{&rc});

  parent.SetActive(true);
  rb.SetEnabled(true);
  world().DestroyImmediate(c);  // the list never keeps a destroyed renderer
  const auto live = Live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_NE(std::find(live.begin(), live.end(), &ra), live.end());
  EXPECT_NE(std::find(live.begin(), live.end(), &rb), live.end());
}

// Takes out a middle, a later and the first member, then puts one back, so that the remaining ones
// may have changed places.
TEST_F(MeshRendererTest, RemovalFromTheMiddleKeepsEveryOtherMemberReachable) {
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 6; ++i) {
    renderers.push_back(&CreateObject("R" + std::to_string(i)).AddComponent<MeshRenderer>());
  }
  renderers[1]->SetEnabled(false);
  renderers[4]->SetEnabled(false);
  renderers[0]->SetEnabled(false);
  renderers[4]->SetEnabled(true);
  const auto live = Live();
  ASSERT_EQ(live.size(), 4u);
  for (int i : {2, 3, 4, 5}) {
    EXPECT_NE(std::find(live.begin(), live.end(), renderers[i]), live.end()) << i;
  }
  // Every member still finds its own slot: taking them all off empties the list.
  for (int i : {2, 3, 4, 5}) renderers[i]->SetEnabled(false);
  EXPECT_TRUE(scene().meshes().empty());
}

TEST_F(MeshRendererTest, WorldBoundsFollowSizeOffsetRotationAndScale) {
  GameObject& o = CreateObject("Building");
  o.transform().SetPosition({10, 0, 5});
  o.transform().SetRotation(Quat::Euler(0, 90, 0));
  o.transform().SetLocalScale({2, 1, 1});
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.SetSize({4, 30, 2});
  r.SetOffset({0, 15, 0});  // a building standing on its object's origin

  const Bounds b = r.WorldBounds();
  // Local box 4 x 30 x 2, stretched by 2 along x, then turned a quarter so x lies along z.
  EXPECT_NEAR(b.center.x, 10, 1e-4f);
  // The offset lies on the axis of the turn and y is not scaled, so it simply lifts the centre by
  // 15.
  EXPECT_NEAR(b.center.y, 15, 1e-4f);
  EXPECT_NEAR(b.center.z, 5, 1e-4f);
  // Half sizes after the turn: z's 2 / 2 = 1 now lies along x, and x's 4 * 2 / 2 = 4 lies along z.
  EXPECT_NEAR(b.extents.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.y, 15, 1e-4f);
  EXPECT_NEAR(b.extents.z, 4, 1e-4f);
}

TEST_F(MeshRendererTest, FlatShapesHaveNoThickness) {
  MeshRenderer& plane = CreateObject("Ground").AddComponent<MeshRenderer>();
  plane.SetShape(PrimitiveShape::Plane);
  // The 5 must have no effect on a plane, while 600 across gives a half size of 300.
  plane.SetSize({600, 5, 600});
  EXPECT_NEAR(plane.WorldBounds().extents.y, 0, 1e-6f);
  EXPECT_NEAR(plane.WorldBounds().extents.x, 300, 1e-3f);

  MeshRenderer& quad = CreateObject("Sign").AddComponent<MeshRenderer>();
  quad.SetShape(PrimitiveShape::Quad);
  // A quad is flat along z, where a plane is flat along y.
  EXPECT_NEAR(quad.WorldBounds().extents.z, 0, 1e-6f);
}

TEST(PrimitiveShape, AValueOutsideTheEnumerationIndexesAsTheBox) {
  EXPECT_EQ(PrimitiveIndex(PrimitiveShape::Quad), 5);
  // Falling back to 0 keeps the result within the range of the known shapes when it is used as an
  // index.
  EXPECT_EQ(PrimitiveIndex(static_cast<PrimitiveShape>(200)), 0);
}

}  // namespace
}  // namespace eng
