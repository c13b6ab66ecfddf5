#pragma once
// One row of the level reward track: a free reward list and one paid for with a rewarded video.
// Each side is claimed once, for ever, under levelID + "_Free" and levelID + "_RW"; an empty list
// counts as claimed.
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"
#include "game/foundation/items/item_base.h"

namespace eng {
class World;
}

namespace game {

class ProgressLevelConfig : public eng::Asset {
  SF_TYPE(ProgressLevelConfig)

  std::string levelID;
  std::vector<ItemBase*> freeItem;
  std::vector<ItemBase*> rewardedAdsItem;

  template <class V>
  void Fields(V& v) {
    v("levelID", levelID);
    v("freeItem", freeItem);
    v("rewardedAdsItem", rewardedAdsItem);
  }

  // Rows share their claims through levelID, so it must be set; and no entry may be empty.
  std::string FieldProblem() const;

  std::string FreeKey() const { return levelID + "_Free"; }
  std::string RewardedKey() const { return levelID + "_RW"; }

  bool CheckFreeClaimed(const eng::World& world) const;
  bool CheckRWAdsClaimed(const eng::World& world) const;
  // Grant a side's list and mark it claimed; false, granting nothing, when it already is.
  bool ClaimFree(eng::World& world);
  bool ClaimRW(eng::World& world);
};

}  // namespace game
