/*
 * Draws one skin's icon and reports clicks on it to the owning SkinTab. Start sets the pictures
 * once, while CheckEquip redraws what can change: lock, card count and worn mark. SkinTab calls
 * OnSelected and OnDeselected to move the border.
 */
#include "game/ui/menu/skin_icon.h"

#include "engine/core/named_ops.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/menu/skin_tab.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void SkinIcon::Start() {
  if (skinData) {
    if (eng::Image* picture = avatar.Get()) picture->SetSprite(skinData->skinIcon);
    eng::Image* back = bg.Get();
    // A rarity without an entry in rarityBgs keeps the background already there.
    if (back && skinData->rarity >= 0 &&
        static_cast<std::size_t>(skinData->rarity) < rarityBgs.size())
      back->SetSprite(rarityBgs[static_cast<std::size_t>(skinData->rarity)]);
  }
  CheckEquip();
}

void SkinIcon::OnEnable() {
  if (skinData) CheckEquip();
}

void SkinIcon::CheckEquip() {
  if (!skinData) return;
  const bool owned = skinData->IsUnlocked();
  Show(lockPanel, !owned);
  eng::Text* cards = cardCount.Get();
  // This class only hides the card display and does not show it again, so it relies on an owned
  // skin staying owned.
  if (owned && cards && cards->transform().parent())
    cards->transform().parent()->gameObject().SetActive(false);
  const UserData* user = SceneUserData(world());
  equiped = user && skinData->modelID == user->GetSelectedHeroIndex();
  Show(usingIcon, equiped);
  if (cards)
    cards->SetText(std::to_string(skinData->currentCard()) + "/" +
                   std::to_string(skinData->maxCard));
}

void SkinIcon::OnClick() {
  if (SkinTab* tab = skinTab.Get()) tab->SelectSkin(skinData);
}

void SkinIcon::OnSelected() {
  Show(selectedBorder, true);
  // SkinTab reads equiped straight after this call, so it must be fresh.
  CheckEquip();
}

void SkinIcon::OnDeselected() { Show(selectedBorder, false); }

}  // namespace game

SF_REGISTER(game::SkinIcon, "Game.SkinIcon", SF_BASES(eng::Component));
SF_OPERATIONS(game::SkinIcon, eng::Component, eng::op("OnClick", &game::SkinIcon::OnClick))
