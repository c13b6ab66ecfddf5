/*
 * Checks that the pose digest of a world repeats for an unchanged scene and differs after a change
 * of place, turn, active state, name or parent. The fixture's object pointers stay null until a
 * test calls Build, so that call comes first. Digests are compared within one run, against a hash
 * taken from the same scene.
 */
#include "app/report_poses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "tests/support/world_fixture.h"

namespace app {
namespace {

class PoseDigestTest : public eng::test::WorldFixture {
 protected:
  // A small scene: a root with two children, one of them with a child of its own.
  void Build() {
    root = &CreateObject("Root");
    left = &CreateObject("Left", root);
    right = &CreateObject("Right", root);
    leaf = &CreateObject("Leaf", right);
    root->transform().SetLocalPosition({1, 2, 3});
    right->transform().SetLocalPosition({0, 0.5f, -4});
  }
  eng::GameObject* root = nullptr;
  eng::GameObject* left = nullptr;
  eng::GameObject* right = nullptr;
  eng::GameObject* leaf = nullptr;
};

TEST_F(PoseDigestTest, CountsEveryObjectAndRepeats) {
  Build();
  const PoseDigest a = DigestPoses(world());
  EXPECT_EQ(a.objects, 4);
  EXPECT_EQ(DigestPoses(world()).hash, a.hash);
  EXPECT_EQ(PoseHashText(a.hash).size(), 16u);
  // The leading zero has to be kept: 64 bits at four per hex digit fill 16 places.
  EXPECT_EQ(PoseHashText(0x0123456789abcdefull), "0123456789abcdef");
}

// Each change, however small, gives another hash; undoing it gives the first back.
TEST_F(PoseDigestTest, AnyDriftChangesTheHash) {
  Build();
  const std::uint64_t before = DigestPoses(world()).hash;
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  // A copy, so the undo can write back exactly the floats that went into the first hash.
  const eng::Vec3 rootAt = root->transform().localPosition();
  const std::vector<Change> changes = {
      {"one ulp on the root, moving everything below",
       [&] {
         // The root's y is 2, so nextafter towards 3 gives the next float up, about 2.4e-7 higher.
         root->transform().SetLocalPosition({rootAt.x, std::nextafter(rootAt.y, 3.0f), rootAt.z});
       },
       [&] { root->transform().SetLocalPosition(rootAt); }},
      {"a turn of the root, moving everything below",
       [&] {
         root->transform().SetLocalRotation(eng::Quat::Euler({0, 0.01f, 0}));
       },
       [&] { root->transform().SetLocalRotation(eng::Quat{}); }},
      {"an object switched off", [&] { left->SetActive(false); }, [&] { left->SetActive(true); }},
      {"a rename", [&] { left->SetName("Left2"); }, [&] { left->SetName("Left"); }},
      {"a leaf moved to another parent at the same place",
       [&] { leaf->transform().SetParent(&left->transform(), true); },
       [&] { leaf->transform().SetParent(&right->transform(), true); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_NE(DigestPoses(world()).hash, before) << c.what;
    // Undone before the next case, so each change is measured from the same starting scene.
    c.undo();
    EXPECT_EQ(DigestPoses(world()).hash, before) << c.what;
  }
}

}  // namespace
}  // namespace app
