#include "game/ui/tutorials/list_scroll.h"

#include <limits>

#include "engine/core/game_object.h"
#include "game/ui/gadgets/gadget_content_box.h"
#include "game/ui/skills/skill_content_box.h"

namespace game {

bool CardShows(const eng::CircularListBox& box, const void* target) {
  if (!target) return false;
  if (const auto* gadget = dynamic_cast<const GadgetContentBox*>(&box)) {
    return gadget->gadgetData == target;
  }
  if (const auto* skill = dynamic_cast<const SkillContentBox*>(&box)) {
    return skill->skillData == target;
  }
  return false;
}

bool ScrollListStep(eng::CircularList& list, const void* target) {
  const eng::CircularListBox* lowest = nullptr;
  float lowestY = std::numeric_limits<float>::infinity();
  bool level = true;  // every shown box stands at one height
  for (const eng::Ref<eng::CircularListBox>& ref : list.GetBoxes()) {
    const eng::CircularListBox* box = ref.Get();
    if (!box || !box->gameObject().activeInHierarchy() || box->contentID() < 0) continue;
    if (CardShows(*box, target)) {
      list.SelectContentID(box->contentID());
      return true;
    }
    const float y = box->transform().position().y;
    if (lowest && y != lowestY) level = false;
    if (y <= lowestY) {
      lowestY = y;
      lowest = box;
    }
  }
  if (!lowest) return false;
  // The lowest box comes to the front, and the boxes behind it bring new items into view. On a
  // level circle there is no lowest box, and the pick would soon be the box already in front,
  // which turns nothing: the list then steps one item on, always the same way, so that every item
  // comes round.
  if (level || lowest->contentID() == list.FocusedContentID()) {
    list.Step(1);
  } else {
    list.SelectContentID(lowest->contentID());
  }
  return false;
}

eng::Routine ScrollListTo(eng::Ref<eng::CircularList> list, const void* target) {
  for (;;) {
    co_await eng::RealSeconds{kListScrollSeconds};
    eng::CircularList* control = list.Get();
    if (!control) co_return;
    if (ScrollListStep(*control, target)) co_return;
  }
}

}  // namespace game
