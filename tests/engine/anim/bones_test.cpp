// Humanoid bone lookup by node name below the animator.
#include <gtest/gtest.h>

#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {
namespace {

// The fixture hangs a small skeleton under the model by node names alone, and the tests then ask
// the animator for bones in it. Depth varies on purpose: Hips is a direct child, while
// LeftIndexProximal sits seven levels down. The right hand gets no finger node, which the
// missing-bone test relies on.
class BonesTest : public AnimFixture {
 protected:
  BonesTest() {
    GameObject& hips = CreateObject("Hips", &model());
    GameObject& chest = CreateObject("Chest", &CreateObject("Spine", &hips));
    GameObject& upper = CreateObject("UpperChest", &chest);
    CreateObject("Head", &CreateObject("Neck", &upper));
    GameObject& hand = CreateObject("LeftHand", &CreateObject("LeftArm", &upper));
    CreateObject("LeftIndexProximal", &hand);
    // This hand is inactive yet is among the bones that must be found, so the search has to visit
    // inactive objects too.
    CreateObject("RightHand", &CreateObject("RightArm", &upper)).SetActive(false);
    CreateObject("LeftFoot", &CreateObject("LeftLeg", &hips));
    CreateObject("RightFoot", &CreateObject("RightLeg", &hips));
  }
};

TEST_F(BonesTest, EveryNamedBoneIsFoundAtAnyDepth) {
  for (const HumanBone bone :
       {HumanBone::Chest, HumanBone::UpperChest, HumanBone::Head, HumanBone::LeftHand,
        HumanBone::RightHand, HumanBone::LeftIndexProximal, HumanBone::LeftFoot,
        HumanBone::RightFoot}) {
    Transform* node = animator().GetBoneTransform(bone);
    ASSERT_NE(node, nullptr) << BoneNodeName(bone);
    EXPECT_EQ(node->gameObject().name(), BoneNodeName(bone));
    EXPECT_TRUE(node->IsChildOf(model().transform()));
  }
  EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
}

TEST_F(BonesTest, MissingBoneIsNullWithOneWarning) {
  EXPECT_EQ(animator().GetBoneTransform(HumanBone::RightIndexProximal), nullptr);
  // The repeated miss must not raise the warning count past one.
  EXPECT_EQ(animator().GetBoneTransform(HumanBone::RightIndexProximal), nullptr);
  EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log().Contains("no bone node named 'RightIndexProximal'"));
  // The count is checked before this call, so whatever it logs cannot disturb it.
  EXPECT_EQ(animator().GetBoneTransform(static_cast<HumanBone>(200)), nullptr);
  EXPECT_TRUE(log().Contains("no humanoid bone 200"));
}

TEST_F(BonesTest, LookupFollowsTheModelWhenBonesAreReplacedOrMovedAway) {
  Transform* head = animator().GetBoneTransform(HumanBone::Head);
  ASSERT_NE(head, nullptr);
  world().DestroyImmediate(head->gameObject());
  // A remembered pointer would dangle here, so the lookup has to notice that the node is gone.
  EXPECT_EQ(animator().GetBoneTransform(HumanBone::Head), nullptr);
  GameObject& newHead = CreateObject("Head", &model());
  // The new head hangs directly from the model instead of the neck: the name decides, not the
  // parent. The null result just before must not stick either.
  EXPECT_EQ(animator().GetBoneTransform(HumanBone::Head), &newHead.transform());
  newHead.transform().SetParent(nullptr);  // carried off the model
  // The node is still alive, so a check for destruction alone would wrongly return it.
  EXPECT_EQ(animator().GetBoneTransform(HumanBone::Head), nullptr);
}

}  // namespace
}  // namespace eng::test
