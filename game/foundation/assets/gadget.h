#pragma once
// A gadget: authored level rows plus its run-time level, charges and cooldown, which last for the
// whole run (scene reloads included). It keeps its own keys in the preference store: the asset
// name (owned), name + "_blueprint", name + "_isNew", and its level under gadgetName.
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/gadget_level_config.h"

namespace eng {
class World;
}

namespace game {

class Gadget : public eng::Asset {
  SF_TYPE(Gadget)

  static constexpr int kMaxLevel = 5;
  // Level 0 never recharges: the largest int, as a float.
  static constexpr float kNoRecharge = 2147483648.0f;

  std::string gadgetName;
  std::string gadgetIcon;
  std::string gadgetDescription;
  int gadgetID = 0;
  int gadgetCashCost = 0;
  std::string desClip;
  float coolDown = 5;
  int charges = 0;
  int unlockLevel = 0;
  bool isNew = false;
  std::vector<GadgetLevelConfig> levelConfigList;
  bool researching = false;

  template <class V>
  void Fields(V& v) {
    v("gadgetName", gadgetName);
    v("gadgetIcon", gadgetIcon);
    v("gadgetDescription", gadgetDescription);
    v("gadgetID", gadgetID);
    v("gadgetCashCost", gadgetCashCost);
    v("desClip", desClip);
    v("coolDown", coolDown, eng::FieldFlag::NonNegative);
    v("charges", charges);
    v("unlockLevel", unlockLevel);
    v("isNew", isNew);
    v("levelConfigList", levelConfigList);
  }

  // Every gadget has one row per level; anything else is a data error naming the asset.
  void OnLoaded(const eng::LoadContext& ctx) override;

  int level() const { return level_; }
  float currentCooldown() const { return currentCooldown_; }
  void SetCurrentCooldown(float seconds) { currentCooldown_ = seconds; }
  float currentCharge() const { return currentCharge_; }
  float currentResearchTimer() const { return currentResearchTimer_; }
  void SetCurrentResearchTimer(float seconds) { currentResearchTimer_ = seconds; }

  // The row of the current level, and of the next upgrade; null where there is none.
  const GadgetLevelConfig* CurrentLevelRow() const;
  const GadgetLevelConfig* NextLevelRow() const;

  void Init(eng::World& world);
  virtual void LoadGadgetLevel(eng::World& world);
  void DecreseCooldown(const eng::World& world, float amount);
  void DecreaseCharge(int amount);
  bool HasBlueprint() const { return hasBlueprint_; }
  void UnlockGadgetBlueprint(eng::World& world);
  void UnlockGadget(eng::World& world);
  void Checked(eng::World& world);
  void UpgradeGadget(eng::World& world);

 private:
  const GadgetLevelConfig* Row(int index) const;

  int level_ = 0;
  float currentCooldown_ = 0;
  float currentCharge_ = 0;
  float currentResearchTimer_ = 0;
  bool hasBlueprint_ = false;
};

}  // namespace game
