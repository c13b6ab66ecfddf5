#include "game/ui/money_box.h"

#include <string>

#include "engine/core/named_ops.h"
#include "engine/ui/text.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void MoneyBox::UpdateCash(int cash) {
  if (eng::Text* text = cashText.Get()) text->SetText(std::to_string(cash));
}

void MoneyBox::Start() {
  UserData* user = SceneUserData(world());
  if (!user) return;
  bound_ = user;
  token_ = user->cashUpdate.Add([this](int cash) { UpdateCash(cash); });
  user->InvokeCashUpdate();
}

void MoneyBox::OnDestroy() {
  // The save data may outlive the counter (a menu closed for good): no call into a gone box.
  if (UserData* user = bound_.Get()) user->cashUpdate.Remove(token_);
}

}  // namespace game

SF_REGISTER(game::MoneyBox, "Game.MoneyBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::MoneyBox, eng::Component,
              eng::op("BuyMoreCashBtn", &game::MoneyBox::BuyMoreCashBtn))
