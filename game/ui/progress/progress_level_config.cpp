/*
 * Checks and pays out the two sides of a track row. Both go through the same pair of helpers and
 * differ only in the key and list passed in. The integer stored under that key is the whole claim
 * state, so rows with the same levelID share it.
 */
#include "game/ui/progress/progress_level_config.h"

#include "engine/prefs/prefs.h"
#include "game/foundation/items/item_base.h"

namespace game {

namespace {

bool Claimed(const eng::World& world, const std::string& key, const std::vector<ItemBase*>& items) {
  return eng::Prefs::GetInt(world, key, 0) != 0 || items.empty();
}

bool Claim(eng::World& world, const std::string& key, const std::vector<ItemBase*>& items) {
  // Refuses an empty list too, so its key is never written.
  if (Claimed(world, key, items)) return false;
  for (ItemBase* item : items) {
    if (item) item->UseItem(world);
  }
  // Marked only after the whole list is granted, then saved at once.
  eng::Prefs::SetInt(world, key, 1);
  eng::Prefs::Save(world);
  return true;
}

// Reports the first null entry by its zero-based place, such as freeItem[1] for the second; an
// empty string means none.
std::string EmptyEntry(const char* field, const std::vector<ItemBase*>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) return std::string(field) + "[" + std::to_string(i) + "] names no item";
  }
  return {};
}

}  // namespace

std::string ProgressLevelConfig::FieldProblem() const {
  if (levelID.empty()) return "levelID must not be empty";
  std::string problem = EmptyEntry("freeItem", freeItem);
  return problem.empty() ? EmptyEntry("rewardedAdsItem", rewardedAdsItem) : problem;
}

bool ProgressLevelConfig::CheckFreeClaimed(const eng::World& world) const {
  return Claimed(world, FreeKey(), freeItem);
}
bool ProgressLevelConfig::CheckRWAdsClaimed(const eng::World& world) const {
  return Claimed(world, RewardedKey(), rewardedAdsItem);
}
bool ProgressLevelConfig::ClaimFree(eng::World& world) { return Claim(world, FreeKey(), freeItem); }
bool ProgressLevelConfig::ClaimRW(eng::World& world) {
  return Claim(world, RewardedKey(), rewardedAdsItem);
}

}  // namespace game

SF_REGISTER(game::ProgressLevelConfig, "Game.ProgressLevelConfig", SF_BASES(eng::Asset));
