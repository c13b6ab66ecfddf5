/*
 * Shows or hides buttons according to the unlocks in the user data. ButtonValidator starts a pass
 * that waits a frame before each button, asks its ButtonUnlocker and sets the button's object
 * active to match.
 */
#include "game/ui/button_unlocker.h"

#include <algorithm>

#include "engine/core/named_ops.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {
namespace {

template <class T>
bool AnyIn(const std::vector<T*>& owned, const std::vector<T*>& wanted) {
  // Entries match by pointer, not by name. Null owned entries are skipped, so a null in both lists
  // is no match, and an empty list on either side gives false.
  return std::any_of(owned.begin(), owned.end(), [&](const T* have) {
    return have && std::find(wanted.begin(), wanted.end(), have) != wanted.end();
  });
}

}  // namespace

bool ButtonUnlocker::Validate() const {
  const UserData* user = SceneUserData(world());
  if (!user) return false;
  // One match in either list is enough, even when both lists have entries.
  return AnyIn(user->unlockedSkills, requiredSkills) || AnyIn(user->unlockedGadget, requiredGadget);
}

void ButtonValidator::OnEnable() { Validate(); }

void ButtonValidator::Validate() {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(Visit());
}

eng::Routine ButtonValidator::Visit() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    co_await eng::NextFrame{};
    // Read again after each wait: the list and its buttons may change between frames.
    if (i >= buttons.size()) break;
    if (ButtonUnlocker* button = buttons[i].Get()) {
      // The check is called directly on the component, so a hidden button is tested too and can
      // come back.
      button->gameObject().SetActive(button->Validate());
    }
  }
}

}  // namespace game

SF_REGISTER(game::ButtonUnlocker, "Game.ButtonUnlocker", SF_BASES(eng::Component));
SF_REGISTER(game::ButtonValidator, "Game.ButtonValidator", SF_BASES(eng::Component));
SF_OPERATIONS(game::ButtonValidator, eng::Component,
              eng::op("Validate", &game::ButtonValidator::Validate))
