/*
 * Implements four independent hand-run tools that work on object trees and lists held in their own
 * fields. Two of them work in two steps: a gathering operation fills a list from direct children,
 * then a second operation works through that list. The lists are also fields, so they can come
 * from data instead. Gathering appends and clears nothing, so running it twice lists the same
 * objects twice.
 */
#include "game/foundation/devtools/editor_tools.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/data/templates.h"

namespace game {

namespace {

void AppendChildren(const eng::Transform& of, std::vector<eng::Ref<eng::GameObject>>& out) {
  for (const eng::Transform* child : of.children()) out.push_back(&child->gameObject());
}

void AppendActivePositions(const eng::Transform& node, std::vector<eng::Vec3>& out) {
  for (const eng::Transform* child : node.children()) {
    // An inactive child hides its whole branch, even children that are themselves switched on.
    if (!child->gameObject().activeSelf()) continue;  // nor anything below it
    out.push_back(child->position());
    AppendActivePositions(*child, out);
  }
}

}  // namespace

void AutoInstance::GetvalueOldObject() {
  if (const eng::GameObject* holder = parent.Get()) AppendChildren(holder->transform(), oldObject);
}

// The old objects are left as they are, and the copies are added to newObject.
void AutoInstance::GenObject() {
  eng::GameObject* holder = parent.Get();
  if (!holder || !preFab) {
    eng::Log::Warning("AutoInstance on \"" + gameObject().name() +
                      "\" needs a parent and a preFab");
    return;
  }
  for (const eng::Ref<eng::GameObject>& ref : oldObject) {
    const eng::GameObject* old = ref.Get();
    // Skipped entries leave no gap in newObject: 3 old objects with the second one gone give 2
    // copies, so the two lists need not match by index.
    if (!old) continue;
    const eng::Transform& from = old->transform();
    eng::GameObject* made =
        eng::Templates::Instantiate(world(), preFab, from.position(), from.rotation());
    if (!made) return;  // the template is missing: said once, no use trying the rest
    made->transform().SetParent(&holder->transform(), true);
    // Set after parenting because it is a local scale, measured against the new parent.
    made->transform().SetLocalScale(from.localScale());
    newObject.push_back(made);
  }
}

void PositionGrab::GetPositions() {
  // This object's own position goes in without a check that it is active.
  positions.push_back(transform().position());
  AppendActivePositions(transform(), positions);
}

void TransferPosition::Transfer() {
  // Checked before the loop, which indexes newMission by oldMission's length. Extra new entries
  // are allowed and stay put: 2 old and 3 new move the first two.
  if (newMission.size() < oldMission.size()) {
    eng::Log::Error("TransferPosition on \"" + gameObject().name() +
                    "\": " + std::to_string(oldMission.size()) + " old missions but only " +
                    std::to_string(newMission.size()) + " new ones; nothing was moved");
    return;
  }
  for (std::size_t i = 0; i < oldMission.size(); ++i) {
    const eng::Transform* from = oldMission[i].Get();
    eng::Transform* to = newMission[i].Get();
    // A pair with either side missing is skipped, and the later pairs still move.
    if (from && to) to->SetPosition(from->position());
  }
}

void ReverseObject::Get() { AppendChildren(transform(), listobj); }

void ReverseObject::Reverse() {
  for (const eng::Ref<eng::GameObject>& ref : listobj) {
    if (eng::GameObject* o = ref.Get()) {
      const eng::Vec3 s = o->transform().localScale();
      // Negating undoes itself: x scale 2 becomes -2, and a second run, or a second listing of the
      // same object, brings back 2.
      o->transform().SetLocalScale({-s.x, s.y, s.z});
    }
  }
}

}  // namespace game

SF_REGISTER(game::AutoInstance, "Game.AutoInstance", SF_BASES(eng::Component));
SF_REGISTER(game::PositionGrab, "Game.PositionGrab", SF_BASES(eng::Component));
SF_REGISTER(game::TransferPosition, "Game.TransferPosition", SF_BASES(eng::Component));
SF_REGISTER(game::ReverseObject, "Game.ReverseObject", SF_BASES(eng::Component));
SF_OPERATIONS(game::AutoInstance, eng::Component,
              eng::op("GetvalueOldObject", &game::AutoInstance::GetvalueOldObject),
              eng::op("GenObject", &game::AutoInstance::GenObject))
SF_OPERATIONS(game::PositionGrab, eng::Component,
              eng::op("GetPositions", &game::PositionGrab::GetPositions))
SF_OPERATIONS(game::TransferPosition, eng::Component,
              eng::op("Transfer", &game::TransferPosition::Transfer))
SF_OPERATIONS(game::ReverseObject, eng::Component, eng::op("Get", &game::ReverseObject::Get),
              eng::op("Reverse", &game::ReverseObject::Reverse))
