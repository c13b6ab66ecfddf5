#pragma once
// The mystery chest's reward window: one reward drawn by weight from its pool, redrawn for a
// rewarded video as often as the player likes, then claimed once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/foundation/shell/mystery_box_window.h"
#include "game/ui/menu/gacha_item.h"

namespace game {

class Item;
class MysteryBox;

class MysteryBoxUI : public eng::Component, public IMysteryBoxWindow {
  SF_TYPE(MysteryBoxUI)

  static constexpr const char* kRerollPlacement = "RW_REROLL_MYSTERY_BOX";

  eng::TemplateRef itemPrefab;
  eng::TemplateRef skinPrefab;
  eng::Ref<eng::Transform> box;
  std::vector<GachaItem> gachaItems;  // the tier is not used here
  std::vector<eng::Ref<Item>> items;
  eng::Ref<MysteryBox> mysteryBox;

  template <class V>
  void Fields(V& v) {
    v("itemPrefab", itemPrefab);
    v("skinPrefab", skinPrefab);
    v("box", box);
    v("gachaItems", gachaItems);
    v("mysteryBox", mysteryBox);
  }

  std::string FieldProblem() const;

  // Replaces the shown cells with count weighted draws.
  void Gacha(int count);
  void Reroll();
  // Grants the shown rewards, records the chest as opened today and takes it away.
  void Claim();

  void ShowFor(MysteryBox& chest) override;

  void OnEnable() override;

 private:
  bool opened_ = false;  // shown and not yet claimed: a second tap on Claim grants nothing
};

}  // namespace game
