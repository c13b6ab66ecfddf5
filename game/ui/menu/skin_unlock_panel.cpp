/*
 * Gives the player the first skin not yet owned. SkinUnlockPanel::OnEnable picks that skin in the
 * SkinPreviewBox and starts a timer, and either the timer or AddProgress leads to
 * OnSkinProgressComplete, which unlocks the skin and offers the equip button. EquipSkin then puts
 * it on and shows the done button. The preview box fills its picture on its own, and the panel
 * only reads that fill for the percentage text, so the fill does not decide when the unlock
 * happens.
 */
#include "game/ui/menu/skin_unlock_panel.h"

#include <algorithm>

#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/ui/number_format.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/assets/skitter_skin.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/player/player_manager.h"
#include "game/ui/menu/menu_ui_manager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void SkinPreviewBox::OnEnable() {
  // Each showing starts empty and fills towards one half.
  targetAmount = 0.5f;
  if (eng::Image* image = skinImg.Get()) image->SetFillAmount(0);
}

void SkinPreviewBox::Update() {
  eng::Image* image = skinImg.Get();
  if (!image) return;
  const float now = image->fillAmount();
  if (now >= targetAmount) return;
  // Closes a share of the remaining gap each frame: with a share of 0.1 and a target of 0.5, the
  // fill goes from 0 to 0.05, then 0.095. The cap at 1 stops a long frame from overshooting, and
  // unscaled time keeps it moving while game time is stopped.
  image->SetFillAmount(now + (targetAmount - now) *
                                 std::min(1.0f, eng::Time::unscaledDeltaTime(world()) * kFillRate));
}

float SkinPreviewBox::fill() const {
  const eng::Image* image = skinImg.Get();
  return image ? image->fillAmount() : 0;
}

void SkinPreviewBox::SetSkin(int skinIndex) {
  // A bad index keeps the earlier skin and pictures.
  if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= skins.size()) return;
  selectedIndex = skinIndex;
  const SkinFill& row = skins[static_cast<std::size_t>(skinIndex)];
  if (eng::Image* image = skinImg.Get()) image->SetSprite(row.skin);
  if (eng::Image* image = skinBg.Get()) image->SetSprite(row.bg);
}

SkitterSkin* SkinPreviewBox::GetCurrentSkin() const {
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= skins.size()) return nullptr;
  return skins[static_cast<std::size_t>(selectedIndex)].skinData.Get();
}

void SkinUnlockPanel::OnEnable() {
  unlocked_ = false;
  Show(title, true);
  Show(panel, false);
  Show(adBtn, true);
  Show(doneBtn, false);
  Show(equip, false);
  SkinPreviewBox* preview = previewBox.Get();
  int locked = -1;
  if (preview) {
    for (std::size_t i = 0; i < preview->skins.size(); ++i) {
      const SkitterSkin* model = preview->skins[i].skinData.Get();
      if (model && model->skinData && !model->skinData->IsUnlocked()) {
        locked = static_cast<int>(i);
        break;
      }
    }
  }
  if (locked < 0) {
    // Every skin is owned already: nothing to give, so the panel goes at once.
    gameObject().SetActive(false);
    return;
  }
  // A locked index was found only through preview, so it cannot be null here. The skin must be set
  // before the timer ends, because the unlock takes whatever the preview holds.
  preview->SetSkin(locked);
  StartRoutine(UnlockLater());
}

eng::Routine SkinUnlockPanel::UnlockLater() {
  co_await eng::RealSeconds{kUnlockAfter};
  OnSkinProgressComplete();
}

void SkinUnlockPanel::OnSkinProgressComplete() {
  SkinPreviewBox* preview = previewBox.Get();
  SkitterSkin* skin = preview ? preview->GetCurrentSkin() : nullptr;
  UserData* user = SceneUserData(world());
  // The timer and AddProgress can both arrive in one showing, and the flag lets only the first
  // unlock the skin. It stays unset when the skin or user data is missing, so a later call can
  // still succeed.
  if (!unlocked_ && skin && user) {
    unlocked_ = true;
    user->UnlockSkin(*skin, true);
  }
  Show(adBtn, false);
  Show(doneBtn, false);
  Show(equip, true);
}

void SkinUnlockPanel::AddProgress(int amount) {
  (void)amount;
  // The amount plays no part: a single call completes the unlock.
  OnSkinProgressComplete();
}

void SkinUnlockPanel::EquipSkin() {
  const SkinPreviewBox* preview = previewBox.Get();
  // Passes the row number rather than the skin, so the preview's rows must follow the order
  // ChangeSkin counts in.
  if (PlayerManager* player = MenuPlayer(world()); player && preview)
    player->ChangeSkin(preview->selectedIndex, true);
  Show(adBtn, false);
  Show(doneBtn, true);
  Show(equip, false);
}

void SkinUnlockPanel::DisableTitle() { StartRoutine(TitleLater()); }

eng::Routine SkinUnlockPanel::TitleLater() {
  // Waits in real time, so the title gives way to the panel even while game time is stopped.
  co_await eng::RealSeconds{kTitleSeconds};
  Show(title, false);
  Show(panel, true);
}

void SkinUnlockPanel::Update() {
  const SkinPreviewBox* preview = previewBox.Get();
  // A fill of 0.25 is written as "25%".
  if (eng::Text* text = progress.Get(); text && preview)
    text->SetText(eng::FormatNumber(preview->fill() * 100, "0") + "%");
}

}  // namespace game

SF_REGISTER(game::SkinPreviewBox, "Game.SkinPreviewBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::SkinPreviewBox, eng::Component,
              eng::op("SetSkin", &game::SkinPreviewBox::SetSkin),
              eng::op("SetAmount", &game::SkinPreviewBox::SetAmount))
SF_REGISTER(game::SkinUnlockPanel, "Game.SkinUnlockPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::SkinUnlockPanel, eng::Component,
              eng::op("EquipSkin", &game::SkinUnlockPanel::EquipSkin),
              eng::op("AddProgressAD", &game::SkinUnlockPanel::AddProgressAD),
              eng::op("AddProgress", &game::SkinUnlockPanel::AddProgress),
              eng::op("DisableTitle", &game::SkinUnlockPanel::DisableTitle))
