#pragma once
// The cash counter of the HUD and the menus: shows the save data's cash and every change to it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class UserData;

class MoneyBox : public eng::Component {
  SF_TYPE(MoneyBox)

  eng::Ref<eng::Text> cashText;

  template <class V>
  void Fields(V& v) {
    v("cashText", cashText);
  }

  void UpdateCash(int cash);
  // The counter's buy-more button: there is no shop to open, so it does nothing.
  void BuyMoreCashBtn() {}

  void Start() override;
  void OnDestroy() override;

 private:
  eng::Ref<UserData> bound_;
  eng::EventToken token_{};
};

}  // namespace game
