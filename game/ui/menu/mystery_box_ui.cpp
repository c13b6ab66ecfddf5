/*
 * Draws a reward into the window's cells, replaces it on a paid reroll and grants what is on show
 * when claimed. Activating the window makes the first draw, so ShowFor stores the chest before it.
 * The opened_ flag spans the time from showing to claiming and gates both buttons. Claiming grants
 * first, then writes the chest's day key, and only then closes.
 */
#include "game/ui/menu/mystery_box_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/items/item_base.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/iaa_controller.h"
#include "game/ui/item.h"
#include "game/ui/menu/mystery_box.h"
#include "game/ui/menu/reward_cells.h"

namespace game {

std::string MysteryBoxUI::FieldProblem() const {
  // An empty text means the pool has no problem; otherwise the field's name is put in front.
  const std::string problem = PoolProblem(gachaItems);
  return problem.empty() ? problem : "gachaItems: " + problem;
}

void MysteryBoxUI::ShowFor(MysteryBox& chest) {
  mysteryBox = &chest;
  gameObject().SetActive(true);
}

void MysteryBoxUI::OnEnable() {
  opened_ = true;
  Gacha(1);
}

void MysteryBoxUI::Gacha(int count) {
  eng::Transform* parent = box.Get();
  for (const eng::Ref<Item>& cell : items) {
    if (Item* shown = cell.Get()) {
      // Out of the layout at once; the object goes at the end of the frame.
      shown->gameObject().SetActive(false);
      world().Destroy(shown->gameObject());
    }
  }
  items.clear();
  // Without a box the old cells are still cleared, but nothing is drawn.
  if (!parent) return;
  for (int i = 0; i < count; ++i) {
    const int entry = WeightedDraw(gachaItems, world().random());
    // A failed draw or an entry without an item is skipped and not retried, so fewer than count
    // cells may appear.
    if (entry < 0) continue;
    ItemBase* reward = gachaItems[static_cast<std::size_t>(entry)].itemData;
    if (!reward) continue;
    if (Item* cell = SpawnRewardCell(itemPrefab, skinPrefab, *reward, *parent))
      items.emplace_back(cell);
  }
}

void MysteryBoxUI::Reroll() {
  IAAController* ads = IAAController::Instance(world());
  if (!ads || !opened_) return;
  eng::Ref<MysteryBoxUI> self(this);
  ads->ShowRewardAds(
      [self] {
        MysteryBoxUI* window = self.Get();
        // Checked again because the claim may have come while the video was playing; a draw then
        // would fill a window already closed.
        if (window && window->opened_) window->Gacha(1);
      },
      kRerollPlacement);
}

void MysteryBoxUI::Claim() {
  if (!opened_) return;
  opened_ = false;
  for (const eng::Ref<Item>& cell : items) {
    // The grant reads the cells themselves, so only the latest draw is paid out, not those a
    // reroll replaced.
    if (Item* shown = cell.Get(); shown && shown->itemData) shown->itemData->UseItem(world());
  }
  if (MysteryBox* chest = mysteryBox.Get()) {
    // The key must be read while the chest is still at hand, as it holds the chest's number.
    eng::Prefs::SetInt(world(), chest->DayKey(), 1);
    world().Destroy(chest->gameObject());
  }
  eng::Prefs::Save(world());
  mysteryBox.Reset();
  gameObject().SetActive(false);
  SceneUIManager* shell = SceneUI(world());
  // Destroying the chest removes its click listener but does not hide the shell's button, so that
  // is done here.
  if (eng::Button* button = shell ? shell->openMysteryBox.Get() : nullptr)
    button->gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::MysteryBoxUI, "Game.MysteryBoxUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::MysteryBoxUI, eng::Component, eng::op("Reroll", &game::MysteryBoxUI::Reroll),
              eng::op("Claim", &game::MysteryBoxUI::Claim))
