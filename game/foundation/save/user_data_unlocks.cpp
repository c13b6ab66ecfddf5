// The unlock, equip, slot, skin and hero-selection half of the save data.
#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/assets/skitter_skin.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/liveops/tracker_manager.h"

namespace game {
namespace {

using eng::Prefs;

// Compares pointers, so an item counts as present only when the list holds that very object.
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Puts item into slots[slot]; the one it replaces forgets its slot. False for a slot the list
// does not have.
template <class T>
bool PutIntoSlot(eng::World& world, std::vector<T*>& slots, T& item, int slot) {
  // Checked before anything is written, so a refused slot leaves both the list and the prefs as
  // they were.
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  T*& entry = slots[static_cast<std::size_t>(slot)];
  // The old item is cleared before the new one is stored: putting an item into the slot it already
  // fills writes kNoSlot first and the slot number last, so it stays equipped.
  if (entry) Prefs::SetInt(world, keys::Equiped(entry->name()), keys::kNoSlot);
  entry = &item;
  Prefs::SetInt(world, keys::Equiped(item.name()), slot);
  Prefs::Save(world);
  return true;
}

// N comes from the array itself: with four flags, indexes 0 to 3 pass, while 4 or -1 returns
// before a pref is written.
template <std::size_t N>
void OpenSlot(eng::World& world, std::array<bool, N>& flags, const std::string& key, int index) {
  if (index < 0 || index >= static_cast<int>(N)) return;
  Prefs::SetInt(world, key, 1);
  Prefs::Save(world);
  flags[static_cast<std::size_t>(index)] = true;
}

}  // namespace

bool UserData::UnlockSkill(Skill& skill, bool free) {
  if (Contains(unlockedSkills, &skill)) return false;
  // Skills carry no price: a paid unlock needs every prerequisite owned.
  if (!free) {
    for (const Skill* required : skill.requiredSkills) {
      // A null prerequisite counts as met; one missing skill is enough to refuse.
      if (required && !Contains(unlockedSkills, required)) return false;
    }
  }
  // Raised before the list grows, so a listener that runs inside the raise does not yet find the
  // skill in unlockedSkills.
  if (AchievementObserver* hub = SceneAchievements(world())) hub->onPlayerUnlockSkill.Raise(skill);
  unlockedSkills.push_back(&skill);
  skill.Unlock(world());
  return true;
}

bool UserData::EquipSkill(Skill& skill, int slot) {
  if (!Contains(unlockedSkills, &skill)) return false;
  return PutIntoSlot(world(), equipedSkills, skill, slot);
}

void UserData::UnlockSkillSlot(int index) {
  OpenSlot(world(), skillSlotUnlocked, keys::SkillSlot(index), index);
}

bool UserData::AddGadgetBluePrint(Gadget& gadget) {
  if (!Contains(gadgetBlueprint, &gadget)) {
    gadgetBlueprint.push_back(&gadget);
    gadget.UnlockGadgetBlueprint(world());
  }
  if (AchievementObserver* hub = SceneAchievements(world()))
    hub->onPlayerUnlockGadget.Raise(gadget);
  return true;
}

bool UserData::UnlockGadget(Gadget& gadget, bool free) {
  if (Contains(unlockedGadget, &gadget)) return false;
  if (!free) {
    // Reached only for a gadget not yet owned, so an owned one is not charged again; a refused
    // payment leaves the list untouched.
    if (!ConsumeCash(gadget.gadgetCashCost)) return false;
  }
  unlockedGadget.push_back(&gadget);
  gadget.UnlockGadget(world());
  return true;
}

bool UserData::EquipGadget(Gadget& gadget, int slot) {
  if (!Contains(unlockedGadget, &gadget)) return false;
  return PutIntoSlot(world(), equipedGadget, gadget, slot);
}

void UserData::UnlockGadgetSlot(int index) {
  OpenSlot(world(), gadgetSlotUnlocked, keys::GadgetSlot(index), index);
}

bool UserData::UnlockSkin(SkitterSkin& skitterSkin, bool free) {
  Skin* skin = skitterSkin.skinData;
  if (!skin) return false;
  if (!free) {
    // Both tests apply to a paid unlock alone: with maxCard 10, 9 cards refuse and 10 go on, and
    // then a non-zero number stored under skinName refuses too.
    if (skin->currentCard() < skin->maxCard) return false;
    if (Prefs::GetInt(world(), skin->skinName, 0) != 0) return false;
  }
  skin->UnlockSkin(world(), free);
  TrackerManager::SendUnlockSkin(world());
  if (AchievementObserver* hub = SceneAchievements(world())) hub->onPlayerUnlockSkin.Raise(*skin);
  return true;
}

void UserData::SetSelectedHero(int index) {
  selectedHero_ = index;
  Prefs::SetInt(world(), keys::kSelectedHero, index);
  Prefs::Save(world());
}

int UserData::StoredSelectedHero(const eng::World& world, int heroCount) {
  // The result can index a hero list that is not empty: with three heroes a stored 2 stands, while
  // 3 or -1 falls back to 0.
  const int stored = Prefs::GetInt(world, keys::kSelectedHero, 0);
  return stored >= 0 && stored < heroCount ? stored : 0;
}

}  // namespace game
