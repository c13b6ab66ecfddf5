/*
 * Runs one row of the level track. Start builds the reward cells from config, Update polls the
 * player's level and the claimed state every frame, and the claim methods pass a press on to
 * config, which answers for what has been claimed. index counts from 0 and stands for level index
 * + 1. config, index and progressManager have to be set before Start, which reads them once for
 * the number and the cells.
 */
#include "game/ui/progress/progress_level.h"

#include "engine/core/named_ops.h"
#include "game/foundation/items/item_base.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/item.h"
#include "game/ui/progress/progress_level_config.h"
#include "game/ui/progress/progress_manager.h"
#include "game/ui/progress/reward_cells.h"
#include "game/ui/rewarded_video.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool shown) {
  if (eng::GameObject* g = o.Get()) g->SetActive(shown);
}

void Look(const eng::Ref<eng::Image>& box, const std::string& on, const std::string& off,
          bool unlocked) {
  if (eng::Image* image = box.Get()) image->SetSprite(unlocked ? on : off);
}

}  // namespace

void ProgressLevel::Start() {
  if (eng::Text* number = levelID.Get()) number->SetText(std::to_string(index + 1));
  if (!config) return;
  const auto fill = [this](const std::vector<ItemBase*>& rewards, eng::Image* box,
                           std::vector<eng::Ref<Item>>& cells) {
    if (!box) return;
    for (ItemBase* reward : rewards) {
      // Null rewards and cells that could not be made are skipped, so a position in cells need not
      // match the one in the config's list.
      if (!reward) continue;
      Item* cell = MakeRewardCell(*reward, itemPrefab, skinItemPrefab, box->transform());
      if (!cell) continue;
      // The handler holds its own reference to the screen, not the row, and looks it up again at
      // each click.
      eng::Ref<ProgressManager> screen = progressManager;
      cell->onClick.Add([screen](Item& clicked) {
        if (ProgressManager* m = screen.Get()) m->OnItemClick(clicked);
      });
      cells.push_back(cell);
    }
  };
  fill(config->freeItem, freeBox.Get(), freeItems);
  fill(config->rewardedAdsItem, rwAdsBox.Get(), rwItems);
}

bool ProgressLevel::Unlocked() const {
  const UserData* user = SceneUserData(world());
  // The row with index 4 unlocks at level 5. Without save data each row counts as locked.
  return user && user->level() >= index + 1;
}

void ProgressLevel::Update() {
  if (!config) return;
  const bool unlocked = Unlocked();
  // The buttons first follow the lock alone, and the claimed checks below then hide them again. In
  // the reverse order a claimed side would get its button back.
  Show(freeClaimBtn, unlocked);
  Show(rwClaimBtn, unlocked);
  Look(levelBox, levelBoxActive, levelBoxInactive, unlocked);
  Look(freeBox, freeBoxActive, freeBoxInactive, unlocked);
  Look(rwAdsBox, rwlBoxActive, rwlBoxInactive, unlocked);
  if (config->CheckFreeClaimed(world())) {
    Show(freeClaimBtn, false);
    // The done marks are only ever switched on here, so they have to start hidden.
    if (unlocked) Show(doneFree, true);
  }
  if (config->CheckRWAdsClaimed(world())) {
    Show(rwClaimBtn, false);
    if (unlocked) Show(doneRW, true);
  }
}

void ProgressLevel::ClaimFree() {
  // The lock is tested here too and not left to the hidden button.
  if (config && Unlocked()) config->ClaimFree(world());
}

void ProgressLevel::ClaimRW() {
  // Tested before the video starts, so that nobody watches one for a reward that is locked or
  // already taken.
  if (!config || !Unlocked() || config->CheckRWAdsClaimed(world())) return;
  // The video ends later, when the row may be gone, so the callback holds a reference it can test
  // and not this.
  eng::Ref<ProgressLevel> self = this;
  ShowRewardedVideo(world(), kRewardedPlacement, [self] {
    // Checked again when the reward arrives: two videos started by a double tap pay once.
    if (ProgressLevel* row = self.Get(); row && row->config && row->Unlocked()) {
      row->config->ClaimRW(row->world());
    }
  });
}

}  // namespace game

SF_REGISTER(game::ProgressLevel, "Game.ProgressLevel", SF_BASES(eng::Component));
SF_OPERATIONS(game::ProgressLevel, eng::Component,
              eng::op("ClaimFree", &game::ProgressLevel::ClaimFree),
              eng::op("ClaimRW", &game::ProgressLevel::ClaimRW))
