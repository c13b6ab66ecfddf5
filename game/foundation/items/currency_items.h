#pragma once
// Rewards paid into the save data's balances: cash, EXP (the EXP boost applies) and tech parts.
#include "game/foundation/items/item_base.h"

namespace game {

class CashItem : public ItemBase {
  SF_TYPE(CashItem)
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("amount", amount);
  }
  bool UseItem(eng::World& world) override;
  int GetItemCount() override { return amount; }
};

class ExpItem : public ItemBase {
  SF_TYPE(ExpItem)
  int exp = 0;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("exp", exp);
  }
  bool UseItem(eng::World& world) override;
  int GetItemCount() override { return exp; }
};

class TechPartItem : public ItemBase {
  SF_TYPE(TechPartItem)
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("amount", amount);
  }
  bool UseItem(eng::World& world) override;
  int GetItemCount() override { return amount; }
};

}  // namespace game
