/*
 * Ties the circular list's focus to the cards and to the derived bank. Awake subscribes to focus
 * changes and OnDestroy drops the subscription by its token; OnEnable sends the first focus
 * through the same Select.
 */
#include "game/ui/gadgets/menu_list_bank.h"

#include "game/ui/gadgets/menu_card.h"

namespace game {

void MenuListBank::Awake() {
  eng::CircularList* control = list();
  if (!control) return;
  const eng::Ref<MenuListBank> self(this);
  focusToken_ =
      control->onFocusChanged.Add([self](eng::CircularListBox* lost, eng::CircularListBox* won) {
        if (MenuListBank* bank = self.Get()) bank->Select(lost, won);
      });
}

void MenuListBank::OnEnable() {
  eng::CircularList* control = list();
  if (!control) return;
  control->Initialize();
  // Asked after Initialize, so the focused box belongs to the new layout.
  Select(nullptr, control->GetFocusingBox());
}

void MenuListBank::OnDestroy() {
  if (eng::CircularList* control = list()) control->onFocusChanged.Remove(focusToken_);
}

void MenuListBank::Select(eng::CircularListBox* previous, eng::CircularListBox* current) {
  // A null box, or one that is not a MenuCard, becomes null here, so Selected has to accept null
  // for either card.
  auto* now = dynamic_cast<MenuCard*>(current);
  auto* was = dynamic_cast<MenuCard*>(previous);
  if (now) now->FadeDeselected();
  if (was) was->FadeSelected();
  Selected(was, now);
}

}  // namespace game

SF_REGISTER(game::MenuListBank, "Game.MenuListBank", SF_BASES(eng::Component));
