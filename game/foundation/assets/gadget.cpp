/*
 * Keeps a gadget's level, charges and cooldown, with the level and the ownership flags held in the
 * preference store. Loading the level also sets coolDown and charges to what that level gives.
 * DecreseCooldown gives charges back over time, DecreaseCharge spends them, and UpgradeGadget
 * raises the level, stores it and loads it again.
 */
#include "game/foundation/assets/gadget.h"

#include "engine/data/data_error.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"

namespace game {

void Gadget::OnLoaded(const eng::LoadContext&) {
  if (static_cast<int>(levelConfigList.size()) != kMaxLevel) {
    throw eng::DataError("gadget " + name() + ": levelConfigList has " +
                         std::to_string(levelConfigList.size()) + " rows, one per level (" +
                         std::to_string(kMaxLevel) + ") is needed");
  }
}

const GadgetLevelConfig* Gadget::Row(int index) const {
  if (index < 0 || index >= static_cast<int>(levelConfigList.size())) return nullptr;
  return &levelConfigList[static_cast<std::size_t>(index)];
}

// Levels count from 1 and rows from 0: level 3 reads row 2, and its upgrade row 3. Level 0 has no
// current row and level 5 no next one; Row turns both into null.
const GadgetLevelConfig* Gadget::CurrentLevelRow() const { return Row(level_ - 1); }
const GadgetLevelConfig* Gadget::NextLevelRow() const { return Row(level_); }

void Gadget::Init(eng::World& world) {
  LoadGadgetLevel(world);
  // Must follow LoadGadgetLevel, which replaces the authored charges with the level's own.
  currentCharge_ = static_cast<float>(charges);
  hasBlueprint_ = eng::Prefs::GetInt(world, keys::Blueprint(name()), 0) == 1;
}

void Gadget::LoadGadgetLevel(eng::World& world) {
  const int stored = eng::Prefs::GetInt(world, gadgetName, 0);
  // A level with no row behind it would index past the table: it reads as not researched.
  const bool valid = stored >= 0 && stored <= kMaxLevel && (stored == 0 || Row(stored - 1));
  level_ = valid ? stored : 0;
  if (const GadgetLevelConfig* row = CurrentLevelRow()) {
    coolDown = row->cooldown;
    charges = row->charges;
  } else {
    coolDown = kNoRecharge;
    charges = 0;
  }
}

// One call returns at most one charge, and time left over is dropped. With 3 charges, 1 of them
// left and 0.5 s to go, an amount of 0.7 makes it 2 and restarts the cooldown; on reaching 3 the
// cooldown stays at zero.
void Gadget::DecreseCooldown(const eng::World& world, float amount) {
  currentCooldown_ -= amount;
  if (currentCooldown_ < 0) currentCooldown_ = 0;
  if (currentCooldown_ > 0) return;
  const float full = static_cast<float>(charges);
  if (currentCharge_ < full) currentCharge_ += 1;
  if (currentCharge_ < full) currentCooldown_ = coolDown / SelectedCooldownDivisor(world);
}

void Gadget::DecreaseCharge(int amount) {
  (void)amount;  // a use always costs one charge
  if (currentCharge_ > 0) currentCharge_ -= 1;
}

void Gadget::UnlockGadgetBlueprint(eng::World& world) {
  eng::Prefs::SetInt(world, keys::Blueprint(name()), 1);
  hasBlueprint_ = true;
  eng::Prefs::Save(world);
  isNew = true;
  eng::Prefs::SetInt(world, keys::IsNew(name()), 1);
}

void Gadget::UnlockGadget(eng::World& world) {
  eng::Prefs::SetInt(world, name(), 1);
  hasBlueprint_ = true;
  eng::Prefs::Save(world);
}

void Gadget::Checked(eng::World& world) {
  isNew = false;
  eng::Prefs::SetInt(world, keys::IsNew(name()), 0);
}

void Gadget::UpgradeGadget(eng::World& world) {
  if (level_ >= kMaxLevel || !NextLevelRow()) return;
  ++level_;
  if (UserData* user = SceneUserData(world)) {
    user->UnlockGadget(*this, true);
  } else {
    UnlockGadget(world);  // owned all the same; the save data lists it when it next loads
  }
  // LoadGadgetLevel takes the level from the store, so the new one is written before it runs. The
  // event comes last, when coolDown and charges are already the new level's.
  eng::Prefs::SetInt(world, gadgetName, level_);
  eng::Prefs::Save(world);
  LoadGadgetLevel(world);
  if (AchievementObserver* hub = SceneAchievements(world)) hub->onPlayerUpgradeGadget.Raise(*this);
}

}  // namespace game

SF_REGISTER(game::Gadget, "Game.Gadget", SF_BASES(eng::Asset));
