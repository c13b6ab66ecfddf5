#pragma once
// Rewards that unlock content: a gadget blueprint, a skill, or cards of a skin (cards beyond the
// skin's maximum turn into tech parts).
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/items/item_base.h"

namespace game {

class GadgetItem : public ItemBase {
  SF_TYPE(GadgetItem)
  Gadget* gadgetData = nullptr;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("gadgetData", gadgetData);
  }
  bool UseItem(eng::World& world) override;
};

class SkillItem : public ItemBase {
  SF_TYPE(SkillItem)
  Skill* skillData = nullptr;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("skillData", skillData);
  }
  bool UseItem(eng::World& world) override;
  void ItemPreview(eng::World& world) override;
};

class SkinItem : public ItemBase {
  SF_TYPE(SkinItem)
  Skin* skinData = nullptr;
  int amount = 0;
  int techPartConvert = 0;
  template <class V>
  void Fields(V& v) {
    ItemBase::Fields(v);
    v("skinData", skinData);
    v("amount", amount);
    v("techPartConvert", techPartConvert);
  }
  // A skin-card reward shows the skin's rarity.
  void OnLoaded(const eng::LoadContext& ctx) override;
  bool UseItem(eng::World& world) override;
  int GetItemCount() override { return amount; }
};

}  // namespace game
