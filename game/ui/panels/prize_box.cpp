/*
 * Switches the parts of one prize box between its faces. OnEnable resets it to the free face;
 * PrizePanel then moves the boxes to the video face and opens the picked one with ClaimFree.
 */
#include "game/ui/panels/prize_box.h"

#include <string>

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void PrizeBox::OnEnable() {
  ChangeToFree();
  claimed = false;
  if (eng::Text* text = cashText.Get()) text->SetText("");
}

void PrizeBox::ChangeToFree() {
  Show(claimAD, false);
  Show(claimFree, true);
  Show(done, false);
  Show(prize, false);
  Show(box, true);
}

void PrizeBox::ChangeToAD() {
  if (claimed) return;
  Show(claimAD, true);
  Show(claimFree, false);
  // The box and prize objects are left alone, so an unclaimed box still looks closed.
  Show(done, false);
}

void PrizeBox::ClaimFree(int cashAmount) {
  Show(claimFree, false);
  Show(claimAD, false);
  Show(done, true);
  Show(prize, true);
  Show(box, false);
  if (eng::Text* text = cashText.Get()) text->SetText(std::to_string(cashAmount));
  claimed = true;
}

}  // namespace game

SF_REGISTER(game::PrizeBox, "Game.PrizeBox", SF_BASES(eng::Component));
