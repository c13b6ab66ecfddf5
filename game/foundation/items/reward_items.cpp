/*
 * Carries out each kind of reward when UseItem is called, mostly by passing its amount or asset to
 * the scene's save data. Healing goes to the live hero instead and needs no save data. The
 * returned bool tells the caller whether the grant was accepted: cash, tech parts, gadgets and
 * skills hand back the save data's own answer, while EXP, healing and skin cards report true once
 * their target exists.
 */
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/items/bundle_item.h"
#include "game/foundation/items/currency_items.h"
#include "game/foundation/items/health_item.h"
#include "game/foundation/items/unlock_items.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/foundation/shell/skill_preview.h"
#include "game/liveops/iaa_controller.h"

namespace game {

// Without save data (no game scene) there is nowhere to grant to: every kind refuses.

bool CashItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  return user && user->AddCash(amount);
}

bool ExpItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  if (!user) return false;
  user->AddExp(exp, true, true);
  return true;
}

bool TechPartItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  return user && user->AddTechPart(amount);
}

bool HealthItem::UseItem(eng::World& world) {
  ILivePlayer* player = FindLivePlayer(world);
  if (!player) return false;
  player->Heal(health);
  return true;
}

bool GadgetItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  // The asset is checked before it is dereferenced, so an item with no gadget assigned refuses.
  return user && gadgetData && user->AddGadgetBluePrint(*gadgetData);
}

bool SkillItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  return user && skillData && user->UnlockSkill(*skillData, true);
}

void SkillItem::ItemPreview(eng::World& world) {
  SceneUIManager* ui = SceneUI(world);
  eng::GameObject* panel = ui ? ui->skillPreviewPanel.Get() : nullptr;
  if (!panel) return;
  // The panel is switched on before the preview is looked up, and the search includes inactive
  // children, so a preview box that is itself switched off is still found.
  panel->SetActive(true);
  if (ISkillPreview* box = panel->GetComponentInChildren<ISkillPreview>(true))
    box->PreviewSkill(skillData);
}

void SkinItem::OnLoaded(const eng::LoadContext&) {
  // Replaces the rarity loaded with the item; without a skin the item's own value stands.
  if (skinData) rarity = skinData->rarity;
}

bool SkinItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  if (!user || !skinData) return false;
  // AddCard returns the cards that did not fit. With 3 left over and techPartConvert at 5, the
  // player gets 15 tech parts, and the grant counts as successful even if no card fitted.
  const int surplus = skinData->AddCard(user->world(), amount);
  if (surplus > 0) user->AddTechPart(SaturatingMul(surplus, techPartConvert));
  return true;
}

bool BundleItem::UseItem(eng::World& world) {
  UserData* user = SceneUserData(world);
  if (!user) return false;
  user->AddTechPart(bonusTechPart);
  if (noAds) {
    // Ad removal is recorded both in the save data and under its own preference key, which is
    // written out at once. The banner is hidden only if an ad controller exists.
    user->noAds = true;
    if (IAAController* ads = IAAController::Instance(world)) ads->HideBanner();
    eng::Prefs::SetInt(user->world(), keys::kNoAdsPurchased, 1);
    eng::Prefs::Save(user->world());
  }
  // Both cash amounts go in as one saturating sum, so large values cannot wrap negative. The
  // result speaks for the cash alone; the tech parts and ad removal above are already granted.
  return user->AddCash(SaturatingAdd(cashAmount, bonusCash));
}

}  // namespace game

SF_REGISTER(game::ItemBase, "Game.ItemBase", SF_BASES(eng::Asset));
SF_REGISTER(game::CashItem, "Game.CashItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::ExpItem, "Game.ExpItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::TechPartItem, "Game.TechPartItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::HealthItem, "Game.HealthItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::GadgetItem, "Game.GadgetItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::SkillItem, "Game.SkillItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::SkinItem, "Game.SkinItem", SF_BASES(game::ItemBase));
SF_REGISTER(game::BundleItem, "Game.BundleItem", SF_BASES(game::ItemBase));
