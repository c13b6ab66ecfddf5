/*
 * Runs the skins page around one selected index. Start makes an icon for each entry in skins, and
 * SelectSkin(int) then redraws the whole page for an index: preview model, icon border, buttons,
 * stats and cards. Icon clicks, OnEnable and the equip, unlock and try actions all end in that
 * method, so it also serves as the refresh after a change. The same index addresses skins and
 * skinsBtn, so the two lists must stay parallel. OnOnDisable switches the previews off, and
 * OnEnable selects again when the page returns.
 */
#include "game/ui/menu/skin_tab.h"

#include <cstdio>

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/iaa_controller.h"
#include "game/player/player/player_manager.h"
#include "game/ui/menu/menu_ui_manager.h"
#include "game/ui/menu/new_icon_checker.h"
#include "game/ui/menu/renting_manager.h"
#include "game/ui/menu/skin_icon.h"

namespace game {

namespace {

const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kWhite{1, 1, 1, 1};

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

void SetStat(const eng::Ref<eng::Text>& ref, const std::string& text, bool green) {
  eng::Text* t = ref.Get();
  if (!t) return;
  t->SetText(text);
  t->SetColor(green ? kGreen : kWhite);
}

}  // namespace

// For example 12.5 gives "12.5" and 150 gives "150". Seven digits with sign and exponent fit well
// within the 32 characters.
std::string SkinTab::FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

SkitterSkin* SkinTab::Entry(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) return nullptr;
  return skins[static_cast<std::size_t>(index)].Get();
}

void SkinTab::Start() {
  eng::Transform* box = skinIconBox.Get();
  for (const eng::Ref<SkitterSkin>& ref : skins) {
    SkitterSkin* entry = ref.Get();
    eng::GameObject* made = box ? eng::Templates::Instantiate(world(), skinPrefab, eng::Vec3{},
                                                              eng::Quat::identity, box)
                                : nullptr;
    SkinIcon* icon = made ? made->GetComponent<SkinIcon>() : nullptr;
    if (!icon || !entry) {
      skinsBtn.emplace_back();  // keeps the icons in step with the entries
      continue;
    }
    icon->skinData = entry->skinData;
    icon->skinTab = this;
    auto* badge = made->GetComponentInChildren<NewIconChecker>(true);
    auto* own = entry->gameObject().GetComponent<NewIconChecker>();
    // The icon's badge asks the checker on the model's own object, so both follow the same test.
    if (badge && own) badge->linkedIcons.emplace_back(own);
    skinsBtn.emplace_back(icon);
  }
  // OnEnable does nothing until this is set, as there are no icons to select before Start has made
  // them.
  started_ = true;
  const UserData* user = SceneUserData(world());
  SelectSkin(user ? user->GetSelectedHeroIndex() : 0);
}

void SkinTab::OnEnable() {
  buyPressed = false;
  if (!started_ || skinsBtn.empty()) return;
  const PlayerManager* player = MenuPlayer(world());
  // The skin on the hero decides here, not the saved index, so a skin worn on trial is selected
  // too. Without a match the first entry is taken.
  const Skin* worn = player ? player->SelectedSkin() : nullptr;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const SkitterSkin* entry = skins[i].Get();
    if (entry && worn && entry->skinData == worn) {
      SelectSkin(static_cast<int>(i));
      return;
    }
  }
  SelectSkin(0);
}

void SkinTab::SelectSkin(const Skin* skinData) {
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const SkitterSkin* entry = skins[i].Get();
    // Matches by address. A null skinData can match an entry that has none, but the index overload
    // then returns without changing anything.
    if (entry && entry->skinData == skinData) {
      SelectSkin(static_cast<int>(i));
      return;
    }
  }
}

void SkinTab::SelectSkin(int index) {
  SkitterSkin* entry = Entry(index);
  // Leaves before anything is touched, so the earlier selection and its preview stay.
  if (!entry || !entry->skinData) return;
  const Skin& skin = *entry->skinData;
  auto iconAt = [this](int i) -> SkinIcon* {
    return i >= 0 && static_cast<std::size_t>(i) < skinsBtn.size()
               ? skinsBtn[static_cast<std::size_t>(i)].Get()
               : nullptr;
  };
  // Selecting the same index again skips this step, so a refresh does not switch the preview off
  // and on.
  if (index != selectedIndex && selectedIndex >= 0) {
    if (SkitterSkin* previous = Entry(selectedIndex)) previous->gameObject().SetActive(false);
    if (SkinIcon* icon = iconAt(selectedIndex)) icon->OnDeselected();
  }
  entry->gameObject().SetActive(true);
  selectedIndex = index;
  SkinIcon* icon = iconAt(index);
  // Must run before equiped is read below, since OnSelected brings it up to date through
  // CheckEquip.
  if (icon) icon->OnSelected();

  if (eng::Text* name = skinName.Get()) name->SetText(skin.skinName);
  eng::Image* back = avatarBg.Get();
  if (back && skin.rarity >= 0 && static_cast<std::size_t>(skin.rarity) < rarityBgs.size())
    back->SetSprite(rarityBgs[static_cast<std::size_t>(skin.rarity)]);

  const bool owned = skin.IsUnlocked();
  // With 8 of 10 cards the unlock button shows but cannot be pressed, and the try button is
  // offered. With 10 of 10 unlock can be pressed and try is hidden.
  const bool cardsComplete = skin.currentCard() >= skin.maxCard;
  eng::GameObject* unlock = unlockBtn.Get();
  if (owned) {
    Show(unlockBtn, false);
    Show(tryBtn, false);
    // With no icon for this entry the skin counts as not worn, so the equip button shows.
    const bool worn = icon && icon->equiped;
    Show(equipBtn, !worn);
    Show(usingImg, worn);
  } else {
    Show(equipBtn, false);
    Show(unlockBtn, true);
    Show(usingImg, false);
    if (unlock) {
      if (auto* badge = unlock->GetComponentInChildren<NewIconChecker>(true)) {
        // One unlock button serves every skin. Without the clear, its badge would also light for
        // skins selected earlier.
        badge->linkedIcons.clear();
        if (auto* own = entry->gameObject().GetComponent<NewIconChecker>())
          badge->linkedIcons.emplace_back(own);
      }
      if (auto* button = unlock->GetComponent<eng::Button>())
        button->SetInteractable(cardsComplete);
    }
    Show(tryBtn, !cardsComplete);
  }
  ShowStats(skin);

  eng::Text* cards = cardCount.Get();
  // The card picture is expected to be the first child of the count text.
  eng::Transform* cardIcon =
      cards && !cards->transform().children().empty() ? cards->transform().children()[0] : nullptr;
  if (owned) {
    if (cards) cards->SetText("");
    if (cardIcon) cardIcon->gameObject().SetActive(false);
  } else {
    if (cards)
      cards->SetText(std::to_string(skin.currentCard()) + "/" + std::to_string(skin.maxCard));
    if (cardIcon) cardIcon->gameObject().SetActive(true);
    if (unlock)
      if (auto* label = unlock->GetComponentInChildren<eng::Text>(true))
        label->SetText("Unlock " + std::to_string(skin.maxCard));
  }
  if (eng::Image* picture = avatar.Get()) picture->SetSprite(skin.skinIcon);
}

// Each line reads as bonus, then total: a base of 100 with a bonus of 20 gives "+20 (120)", in
// green because the bonus is at least 1. Without a player the health and damage bases count as 0.
void SkinTab::ShowStats(const Skin& skin) {
  const PlayerManager* player = MenuPlayer(world());
  const Health* h = player ? player->health.Get() : nullptr;
  const int baseHealth = h ? h->originalMaxHealth : 0;
  const int baseDamage = player ? player->originalDamage : 0;
  SetStat(health,
          "+" + std::to_string(skin.healthBonus) + " (" +
              std::to_string(baseHealth + skin.healthBonus) + ")",
          skin.healthBonus >= 1);
  SetStat(energy,
          "+" + std::to_string(skin.energyBonus) + " (" +
              std::to_string(UserData::kBaseEnergy + skin.energyBonus) + ")",
          skin.energyBonus >= 1);
  SetStat(damage,
          "+" + std::to_string(skin.powerBonus) + " (" +
              std::to_string(baseDamage + skin.powerBonus) + ")",
          skin.powerBonus >= 1);
  // cooldownBonus is a factor, not an added amount: 1.5 gives "+50% (150%)" in green, and 1 gives
  // "+0% (100%)" in white.
  const float percent = skin.cooldownBonus * 100;
  SetStat(cooldown, "+" + FloatText(percent - 100) + "% (" + FloatText(percent) + "%)",
          skin.cooldownBonus > 1);
}

// Wearing a skin also takes the mark off another icon, which SelectSkin alone would not redraw.
void SkinTab::RefreshIcons() {
  for (const eng::Ref<SkinIcon>& icon : skinsBtn)
    if (SkinIcon* i = icon.Get()) i->CheckEquip();
}

void SkinTab::EquipSkin() {
  SkitterSkin* entry = Entry(selectedIndex);
  PlayerManager* player = MenuPlayer(world());
  if (!entry || !player) return;
  // On a refusal only the message appears, and the selection and icons stay as they were.
  if (!player->ChangeSkin(entry->skinData, false)) {
    ShowErrorMessage(kNotOnGround);
    return;
  }
  ShowErrorMessage(kEquipped);
  SelectSkin(selectedIndex);
  RefreshIcons();
}

void SkinTab::UnlockSkin() {
  SkitterSkin* entry = Entry(selectedIndex);
  UserData* user = SceneUserData(world());
  if (!entry || !user || !user->UnlockSkin(*entry, false)) return;
  if (SceneUIManager* shell = SceneUI(world())) {
    shell->SetShowRatePending(true);
    shell->SetRateScenario(kRateScenario);
  }
  // Redraws the buttons and, through OnSelected, removes the lock from this skin's icon.
  SelectSkin(selectedIndex);
}

void SkinTab::TrySkin() {
  IAAController* ads = IAAController::Instance(world());
  if (!ads || !Entry(selectedIndex)) return;
  // The reward callback may run after the page is gone, so it holds a Ref and tests it rather than
  // using this. The index is copied because the selection may change in the meantime.
  eng::Ref<SkinTab> self(this);
  const int index = selectedIndex;
  ads->ShowRewardAds(
      [self, index] {
        SkinTab* tab = self.Get();
        SkitterSkin* entry = tab ? tab->Entry(index) : nullptr;
        PlayerManager* player = tab ? MenuPlayer(tab->world()) : nullptr;
        if (!entry || !entry->skinData || !player) return;
        // The skin goes on before RentSkin starts the clock, as RentingManager ends a rental whose
        // skin is not the worn one.
        if (!player->ChangeSkin(entry->skinData, true)) {
          tab->ShowErrorMessage(kNotOnGround);
          return;
        }
        UserData* user = SceneUserData(tab->world());
        if (auto* renting = user ? user->gameObject().GetComponent<RentingManager>() : nullptr)
          renting->RentSkin(*entry->skinData);
        tab->ShowErrorMessage(kEquipped);
        tab->SelectSkin(index);
        tab->RefreshIcons();
        // Has to follow SelectSkin, which shows the try button again for a locked skin with too
        // few cards.
        Show(tab->tryBtn, false);
      },
      kTryPlacement);
}

void SkinTab::ShowErrorMessage(const std::string& mess) {
  eng::GameObject* made = eng::Templates::Instantiate(world(), messagePrefab, eng::Vec3{},
                                                      eng::Quat::identity, &transform());
  if (!made) return;
  if (auto* text = made->GetComponentInChildren<eng::Text>(true)) text->SetText(mess);
  // Kept so that OnOnDisable can destroy the messages still alive when the page closes.
  messageList.emplace_back(made);
}

void SkinTab::OnOnDisable() {
  HeroPropTab::OnOnDisable();
  // Checks every entry, not just the selected one, so no preview model stays visible behind
  // another page. selectedIndex is kept.
  for (const eng::Ref<SkitterSkin>& ref : skins)
    if (SkitterSkin* entry = ref.Get(); entry && entry->gameObject().activeSelf())
      entry->gameObject().SetActive(false);
  for (const eng::Ref<eng::GameObject>& message : messageList)
    if (eng::GameObject* m = message.Get()) world().Destroy(*m);
  messageList.clear();
}

}  // namespace game

SF_REGISTER(game::SkinTab, "Game.SkinTab", SF_BASES(game::HeroPropTab));
SF_OPERATIONS(game::SkinTab, game::HeroPropTab, eng::op("EquipSkin", &game::SkinTab::EquipSkin),
              eng::op("UnlockSkin", &game::SkinTab::UnlockSkin),
              eng::op("TrySkin", &game::SkinTab::TrySkin))
