#pragma once
// A reward: one thing the player can be given. Reward sources grant a list by calling UseItem on
// each entry in order; a refused entry does not stop the rest.
#include <string>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace eng {
class World;
}

namespace game {

class ItemBase : public eng::Asset {
  SF_TYPE(ItemBase)

  int id = 0;
  std::string itemName;
  std::string description;
  std::string icon;
  bool usable = false;
  bool canPreview = false;
  int rarity = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("itemName", itemName);
    v("description", description);
    v("icon", icon);
    v("usable", usable);
    v("canPreview", canPreview);
    v("rarity", rarity);
  }

  // Grants it in the world's game scene; whether the grant went through.
  virtual bool UseItem(eng::World&) { return false; }
  // The amount a reward cell shows.
  virtual int GetItemCount() { return 1; }
  virtual void ItemPreview(eng::World&) {}
};

}  // namespace game
