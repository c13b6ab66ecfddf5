#pragma once
// A hero skin: bonuses, the cards that unlock it, and its unlock flag. Keys: skinName (unlocked),
// skinName + "_Card" (cards), and savedDataName, the unlock key of earlier versions.
#include <string>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {
class World;
}

namespace game {

class Skin : public eng::Asset {
  SF_TYPE(Skin)

  std::string skinName;
  std::string savedDataName;
  std::string skinIcon;
  int modelID = 0;
  int healthBonus = 0;
  int energyBonus = 0;
  int powerBonus = 0;
  float cooldownBonus = 1;
  int maxCard = 0;
  int rarity = 0;

  template <class V>
  void Fields(V& v) {
    v("skinName", skinName);
    v("savedDataName", savedDataName);
    v("skinIcon", skinIcon);
    v("modelID", modelID);
    v("healthBonus", healthBonus);
    v("energyBonus", energyBonus);
    v("powerBonus", powerBonus);
    v("cooldownBonus", cooldownBonus);
    v("maxCard", maxCard);
    v("rarity", rarity);
  }

  int currentCard() const { return currentCard_; }
  bool IsUnlocked() const { return isUnlocked_; }

  void InitSkin(eng::World& world);
  // Returns the cards beyond maxCard (0 when none overflow); the skin keeps at most maxCard.
  int AddCard(eng::World& world, int amount);
  void UnlockSkin(eng::World& world, bool free = false);

 private:
  void SaveData(eng::World& world);

  int currentCard_ = 0;
  bool isUnlocked_ = false;
};

}  // namespace game
