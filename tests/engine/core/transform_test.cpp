// Poses through the hierarchy, reparenting and the child order.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

using TransformTest = WorldFixture;

// Compares each axis within 1e-4, since poses that pass through rotations and scales pick up
// rounding.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
  Transform& parent = CreateObject("parent").transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Quat::Euler(0, 90, 0));  // forward turns to right
  parent.SetLocalScale({2, 2, 2});
  Transform& child = CreateObject("child", &parent.gameObject()).transform();
  child.SetLocalPosition({0, 0, 1});

  // The local point (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and then shifted by 10 along
  // x, which gives 12. Another order of these three would give another point.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), Vec3::right);
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(child.InverseTransformPoint(child.position()), Vec3::zero);
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent.TransformDirection(Vec3::forward), Vec3::right);
  ExpectNear(parent.InverseTransformDirection(Vec3::right), Vec3::forward);

  // Moving the parent moves the cached child pose with it.
  parent.SetPosition({0, 5, 0});
  ExpectNear(child.position(), {2, 5, 0});
  child.SetPosition({0, 0, 0});
  // Seen from the parent at (0,5,0), the world origin lies at (0,-5,0). The turn about y leaves
  // that as it is, and dividing by the scale of 2 gives -2.5.
  ExpectNear(child.localPosition(), {0, -2.5f, 0});
}

// Both modes end in mirrored numbers. Keeping the world pose, (1,2,3) less the parent's (0,0,5) is
// (1,2,-2), and undoing the half turn gives the local (-1,2,2). Keeping the local values, (1,2,3)
// turns to (-1,2,-3), and adding 5 along z gives the world (-1,2,2).
TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Transform& parent = CreateObject("parent").transform();
  parent.SetPositionAndRotation({0, 0, 5}, Quat::Euler(0, 180, 0));
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays);
    Transform& t = CreateObject("t").transform();
    t.SetPosition({1, 2, 3});
    t.SetParent(&parent, stays);
    if (stays) {
      ExpectNear(t.position(), {1, 2, 3});
      ExpectNear(t.localPosition(), {-1, 2, 2});
    } else {
      ExpectNear(t.localPosition(), {1, 2, 3});
      ExpectNear(t.position(), {-1, 2, 2});
    }
    EXPECT_EQ(t.parent(), &parent);
  }
}

// Either request would close a loop in the hierarchy. Each one logs an error and leaves the tree
// as it was, with a still a root and b still under it.
TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  Transform& a = CreateObject("a").transform();
  Transform& b = CreateObject("b", &a.gameObject()).transform();
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(log().Count(LogLevel::Error), 2u);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_TRUE(b.IsChildOf(a));
  // A transform counts as a child of itself, so callers that want strict descendants must rule out
  // equality on their own.
  EXPECT_TRUE(a.IsChildOf(a));
  EXPECT_FALSE(a.IsChildOf(b));
  EXPECT_EQ(&b.root(), &a);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndFindFollowsPaths) {
  GameObject& root = CreateObject("root");
  GameObject& arm = CreateObject("arm", &root);
  CreateObject("leg", &root);
  GameObject& hand = CreateObject("hand", &arm);
  Transform& t = root.transform();
  EXPECT_EQ(t.Find("arm/hand"), &hand.transform());
  EXPECT_EQ(t.Find("hand"), nullptr);  // direct children only
  EXPECT_EQ(t.Find("arm/foot"), nullptr);
  EXPECT_EQ(t.Find(""), nullptr);

  arm.transform().SetAsLastSibling();
  EXPECT_EQ(t.GetChild(0).gameObject().name(), "leg");
  EXPECT_EQ(arm.transform().GetSiblingIndex(), 1);
  // A negative index is clamped to the first place, while GetChild below throws for one outside 0
  // to 1.
  arm.transform().SetSiblingIndex(-5);
  EXPECT_EQ(t.GetChild(0).gameObject().name(), "arm");
  EXPECT_THROW(t.GetChild(2), std::out_of_range);
  EXPECT_THROW(t.GetChild(-1), std::out_of_range);
}

// Roots have no parent to hold their order, so the sibling calls act on the scene's root list: b
// moves ahead and a drops to index 1.
TEST_F(TransformTest, RootSiblingOrderIsTheScenesRootOrder) {
  GameObject& a = CreateObject("a");
  GameObject& b = CreateObject("b");
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(world().activeScene().roots(), (std::vector<GameObject*>{&b, &a}));
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, RotateTranslateAndLookAtInBothSpaces) {
  Transform& parent = CreateObject("parent").transform();
  parent.SetRotation(Quat::Euler(0, 90, 0));
  Transform& t = CreateObject("t", &parent.gameObject()).transform();
  t.Translate(Vec3::forward);  // along its own forward: world right
  ExpectNear(t.position(), Vec3::right);
  t.Translate(Vec3::forward, Space::World);
  ExpectNear(t.position(), {1, 0, 1});
  // Each turn builds on the one before: forward starts as world right, a quarter turn makes it
  // back, and the half turn about the world's up axis makes it forward.
  t.Rotate({0, 90, 0}, Space::Self);
  ExpectNear(t.forward(), Vec3::back);
  t.Rotate(Vec3::up, -180, Space::World);
  ExpectNear(t.forward(), Vec3::forward);
  // The target is one unit to the left of the current position (1,0,1), so the direction to look
  // in is exactly left.
  t.LookAt(Vec3{1, 0, 1} + Vec3::left);
  ExpectNear(t.forward(), Vec3::left);
  t.LookAt(t.position());  // no direction: unchanged
  ExpectNear(t.forward(), Vec3::left);
}

// Undoing a scale means dividing by it, which a y scale of 0 doesn't allow. That axis comes back
// as 0, and the other two keep their values.
TEST_F(TransformTest, ZeroScaleInvertsToZeroRatherThanInfinity) {
  Transform& flat = CreateObject("flat").transform();
  flat.SetLocalScale({1, 0, 1});
  const Vec3 p = flat.InverseTransformPoint({1, 1, 1});
  ExpectNear(p, {1, 0, 1});
}

// Lookups along the hierarchy, with and without inactive objects.
class Marker : public Component {};
// Derived from Marker so that lookups by the base type must find it as well.
class SpecialMarker : public Marker {};

// The tree is root over a and b, with a1 under a, which itself has no marker. Collecting goes
// depth first, so a1's marker comes before b's although it sits one level deeper.
TEST_F(TransformTest, ComponentLookupsWalkTheHierarchyInOrder) {
  GameObject& root = CreateObject("root");
  GameObject& a = CreateObject("a", &root);
  GameObject& a1 = CreateObject("a1", &a);
  GameObject& b = CreateObject("b", &root);
  auto& rootMarker = root.AddComponent<Marker>();
  auto& a1Marker = a1.AddComponent<SpecialMarker>();
  auto& bMarker = b.AddComponent<Marker>();

  // The upward search begins at the object itself, so a1 finds its own marker and a, having none,
  // gets the root's.
  EXPECT_EQ(a1.GetComponentInParent<Marker>(), &a1Marker);
  EXPECT_EQ(a.GetComponentInParent<Marker>(), &rootMarker);
  EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(), &a1Marker);
  EXPECT_EQ(a.GetComponentInChildren<Marker>(), &a1Marker);
  std::vector<Marker*> all;
  root.GetComponentsInChildren(all);
  EXPECT_EQ(all, (std::vector<Marker*>{&rootMarker, &a1Marker, &bMarker}));

  a.SetActive(false);
  // The vector still holds three entries from the last call; exactly two afterwards shows that the
  // call replaces the contents and doesn't append.
  root.GetComponentsInChildren(all);
  EXPECT_EQ(all, (std::vector<Marker*>{&rootMarker, &bMarker}));
  root.GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(a1.GetComponentInParent<Marker>(), &rootMarker);  // the inactive ones are passed by
  EXPECT_EQ(a1.GetComponentInParent<Marker>(true), &a1Marker);
  // Switching off a hides a1 below it as well, and a1 holds the only SpecialMarker.
  EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(true), &a1Marker);
  SpecialMarker* found = nullptr;
  EXPECT_TRUE(a1.TryGetComponent(found));
  // A failed lookup also sets the output to null, so the marker found just before doesn't linger
  // in it.
  EXPECT_FALSE(b.TryGetComponent(found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(TransformTest, LayerIsCheckedAndTagsCompare) {
  GameObject& o = CreateObject("o");
  o.SetLayer(4);
  // Both 32 and -1 are refused with an error each, and the layer set before them stays at 4.
  o.SetLayer(32);
  o.SetLayer(-1);
  EXPECT_EQ(o.layer(), 4);
  EXPECT_EQ(log().Count(LogLevel::Error), 2u);
  EXPECT_TRUE(o.CompareTag("Untagged"));
  o.SetTag("Player");
  EXPECT_TRUE(o.CompareTag("Player"));
}

}  // namespace
}  // namespace eng::test
