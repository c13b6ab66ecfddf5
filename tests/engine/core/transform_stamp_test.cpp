// The change stamp: consumers such as physics skip a transform whose stamp they have seen, so a
// missed change leaves a collider behind and a spurious one costs a pose compare every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/transform.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class TransformStampTest : public WorldFixture {
 protected:
  // grandparent > parent > child, with the child's stamp read once so it has settled.
  void SetUp() override {
    grandparent_ = &CreateObject("grandparent").transform();
    parent_ = &CreateObject("parent", &grandparent_->gameObject()).transform();
    child_ = &CreateObject("child", &parent_->gameObject()).transform();
    other_ = &CreateObject("other").transform();
    seen_ = child_->changeStamp();
  }

 public:  // the case tables below reach these through the base type
  Transform* grandparent_ = nullptr;
  Transform* parent_ = nullptr;
  Transform* child_ = nullptr;
  Transform* other_ = nullptr;
  std::uint64_t seen_ = 0;
};

TEST_F(TransformStampTest, ReadsNeverChangeIt) {
  (void)child_->position();
  (void)child_->rotation();
  (void)child_->lossyScale();
  (void)child_->localToWorldMatrix();
  (void)child_->TransformPoint({1, 2, 3});
  (void)grandparent_->position();
  EXPECT_EQ(child_->changeStamp(), seen_);
  EXPECT_EQ(child_->changeStamp(), seen_);
}

TEST_F(TransformStampTest, ChangesOnEveryKindOfMoveOfItselfOrAnAncestor) {
  struct Case {
    const char* name;
    std::function<void(TransformStampTest&)> move;
  };
  const Case cases[] = {
      {"own local position",
       [](auto& t) {
         t.child_->SetLocalPosition({1, 0, 0});
       }},
      {"own local rotation",
       [](auto& t) {
         t.child_->SetLocalEulerAngles({0, 30, 0});
       }},
      {"own local scale",
       [](auto& t) {
         t.child_->SetLocalScale({2, 2, 2});
       }},
      {"own world pose",
       [](auto& t) {
         t.child_->SetPosition({0, 4, 0});
       }},
      {"own translate",
       [](auto& t) {
         t.child_->Translate({0, 0, 1});
       }},
      {"parent moves",
       [](auto& t) {
         t.parent_->SetLocalPosition({0, 1, 0});
       }},
      {"grandparent turns",
       [](auto& t) {
         t.grandparent_->Rotate({0, 45, 0});
       }},
      {"grandparent scales",
       [](auto& t) {
         t.grandparent_->SetLocalScale({3, 1, 1});
       }},
      {"moved to another parent", [](auto& t) { t.child_->SetParent(t.other_, false); }},
      {"moved to the root", [](auto& t) { t.child_->SetParent(nullptr); }},
      {"parent reparented", [](auto& t) { t.parent_->SetParent(t.other_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent_->SetParent(grandparent_, false);  // each case starts from the same tree
    child_->SetParent(parent_, false);
    const std::uint64_t before = child_->changeStamp();
    c.move(*this);
    const std::uint64_t after = child_->changeStamp();
    EXPECT_NE(after, before);
    EXPECT_EQ(child_->changeStamp(), after);  // and settles again
  }
}

// The dirty marking stops at a node that is dirty already; a second ancestor move made while the
// child has not been looked at must still show up after the child was read in between.
TEST_F(TransformStampTest, EachChangeAfterAReadShowsEvenWhenMarkingStopsEarly) {
  parent_->SetLocalPosition({1, 0, 0});
  (void)parent_->position();  // the parent is clean again, the child still dirty
  const std::uint64_t afterFirst = child_->changeStamp();
  EXPECT_NE(afterFirst, seen_);
  grandparent_->SetLocalPosition({0, 0, 2});
  EXPECT_NE(child_->changeStamp(), afterFirst);

  // Two moves with no read between them need only show as one change.
  const std::uint64_t before = child_->changeStamp();
  parent_->SetLocalPosition({5, 0, 0});
  grandparent_->SetLocalPosition({0, 0, 7});
  const std::uint64_t after = child_->changeStamp();
  EXPECT_NE(after, before);
  EXPECT_FLOAT_EQ(child_->position().x, 5);
  EXPECT_FLOAT_EQ(child_->position().z, 7);
}

TEST_F(TransformStampTest, MovingAChildOrASiblingLeavesItAlone) {
  const std::uint64_t parentSeen = parent_->changeStamp();
  Transform& sibling = CreateObject("sibling", &parent_->gameObject()).transform();
  sibling.SetLocalPosition({3, 0, 0});
  child_->SetLocalPosition({0, 2, 0});
  other_->SetLocalPosition({9, 9, 9});
  EXPECT_EQ(parent_->changeStamp(), parentSeen);
  sibling.SetSiblingIndex(0);
  EXPECT_EQ(parent_->changeStamp(), parentSeen);
}

}  // namespace
}  // namespace eng::test
