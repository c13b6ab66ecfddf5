/*
 * Builds or re-places a figure's bone nodes by walking kRigBones once. The table lists parents
 * first, so each bone finds its parent already stored in outBones. Nodes are looked up by bone
 * name and created only when absent, which makes a repeated call reuse them.
 */
#include "engine/anim/humanoid_rig.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

// A child is tested before its descendants, but a deep match in an earlier branch beats a direct
// child in a later one. The parent itself is not tested.
Transform* FindNamedBelow(const Transform& parent, std::string_view name) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = FindNamedBelow(*child, name)) return found;
  }
  return nullptr;
}

namespace {

const RigBone& RigEntry(HumanBone bone) {
  for (const RigBone& entry : kRigBones) {
    if (entry.bone == bone) return entry;
  }
  return kRigBones[0];  // every bone is listed; a test holds the table to that
}

}  // namespace

Vec3 RigRestOffset(HumanBone bone, float height) { return RigEntry(bone).offset * height; }

void BuildHumanoidRig(Transform& root, float height, Ref<Transform> (&outBones)[kHumanBoneCount]) {
  for (const RigBone& entry : kRigBones) {
    const std::string_view name = BoneNodeName(entry.bone);
    Transform* parent =
        entry.parent == entry.bone ? &root : outBones[static_cast<int>(entry.parent)].Get();
    if (!parent) parent = &root;
    Transform* node = FindNamedBelow(root, name);
    if (!node) node = &root.world().CreateGameObject(std::string(name), parent).transform();
    if (node->parent() != parent) node->SetParent(parent, false);
    // Set after reparenting, so a reused node ends at rest wherever it hung before. At height 1.8
    // the hips sit 0.53 * 1.8 = 0.954 above root.
    node->SetLocalPosition(entry.offset * height);
    node->SetLocalRotation(Quat::identity);
    outBones[static_cast<int>(entry.bone)] = node;
  }
}

}  // namespace eng
