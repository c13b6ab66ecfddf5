/*
 * Loads the player's progress from the preference store when enabled, keeps it in members while
 * the game runs, and writes balance changes back. OnEnable sizes the equip lists and runs
 * StartSequence, which takes either the ordinary load or a one-time conversion of an older save,
 * then prepares the gadget and skin assets. After that the Add and Consume methods alter the
 * balances, and the Invoke methods store cash, tech parts and EXP and raise an event for
 * listeners. Update runs down the EXP boost.
 */
#include "game/foundation/save/user_data.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/assets/skin.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/add_cell_effect.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/remote_config_control.h"

namespace game {
namespace {

using eng::Prefs;

// A stored balance or count below zero is not a balance: it reads as the default.
int StoredCount(const eng::World& world, std::string_view key, int fallback) {
  const int value = Prefs::GetInt(world, key, fallback);
  return value < 0 ? fallback : value;
}

// A stored value outside what the game writes is kept as it is (a newer version or a hand edit may
// have put it there); the places that index with it stay inside their table.
void WarnOutOfRange(std::string_view key, int value, int low, int high) {
  if (value >= low && value <= high) return;
  eng::Log::Warning("UserData: stored \"" + std::string(key) + "\" " + std::to_string(value) +
                    " is outside " + std::to_string(low) + " to " + std::to_string(high) +
                    "; kept as it is");
}

// A stored slot the lists do not have reads as no slot.
int StoredSlot(const eng::World& world, std::string_view asset, int slots) {
  const int slot = Prefs::GetInt(world, keys::Equiped(asset), keys::kNoSlot);
  return slot >= 0 && slot < slots ? slot : keys::kNoSlot;
}

// Truncated toward zero; a product beyond the int range stops at its end instead of being
// undefined.
int MultipliedExp(int amount, float multiplier) {
  // Double holds every int exactly, so the clamp bounds below are exact; in float the upper one
  // would round up to 2147483648 and the cast could overflow. Example: 7 times 1.5 is 10.5 and
  // gives 10.
  const double product = static_cast<double>(amount) * static_cast<double>(multiplier);
  // Only NaN differs from itself. The clamp would let it through, and casting it to int is
  // undefined.
  if (!(product == product)) return 0;
  const double clamped = std::clamp(product, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(clamped);
}

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// --- start ---

void UserData::OnEnable() {
  // Must come before the load, which writes into these lists by index. Entries already set in the
  // scene stay, and missing ones become null.
  equipedSkills.resize(kSkillSlots, nullptr);
  equipedGadget.resize(kGadgetSlots, nullptr);
  StartSequence();
}

void UserData::StartSequence() {
  Prefs::SetInt(world(), keys::kHomeMade, 1);
  // The opening slots come before the load because LoadSkills and LoadSlots overwrite the flags in
  // memory with the stored ones.
  for (int slot = 0; slot < 3; ++slot) UnlockSkillSlot(slot);
  for (int slot = 0; slot < 2; ++slot) UnlockGadgetSlot(slot);

  // Without the counter (a scene opened on its own) this is taken as a first session.
  const DaysAndSessionsCounter* counter = DaysAndSessionsCounter::instance(world());
  const int sessions = counter ? counter->sessions : 1;
  // Session 5 with no "Converted" flag takes the conversion; session 1, or any session once the
  // flag is set, takes the ordinary load.
  if (sessions < 2 || Prefs::GetInt(world(), keys::kConverted, 0) != 0) {
    LoadData();
    // Marked on the ordinary path too: otherwise a player who began here would reach session 2
    // unmarked, and the conversion would reset cash, EXP and level.
    Prefs::SetInt(world(), keys::kConverted, 1);
  } else {
    LoadDataOldPlayer();
    Prefs::SetInt(world(), keys::kConverted, 1);
    Prefs::Save(world());
  }
  InitializeSO();

  if (RemoteBin(world()) != 0) {
    if (SceneUIManager* ui = SceneUI(world()); ui && ui->energyUI) ui->energyUI->SetActive(false);
  }
  noEnergyCost = true;
  if (IAAController* ads = IAAController::Instance(world())) {
    // Filled by the load above, so the banner choice has to follow it.
    if (noAds) {
      ads->HideBanner();
    } else {
      ads->ShowBanner();
    }
  }
}

// The loaders append to these lists, so a repeated load starts from empty ones. The equipped lists
// are not cleared: an entry stays until a stored slot replaces it.
void UserData::ResetLoadedLists() {
  unlockedSkills.clear();
  unlockedGadget.clear();
  gadgetBlueprint.clear();
}

void UserData::LoadSkills() {
  for (Skill* skill : allSkills) {
    if (!skill) continue;
    // The asset's own name is the key, and 1 means owned. The Contains check keeps an asset listed
    // twice in allSkills from being added twice.
    if (Prefs::GetInt(world(), skill->name(), 0) == 1 && !Contains(unlockedSkills, skill)) {
      unlockedSkills.push_back(skill);
    }
    const int slot = StoredSlot(world(), skill->name(), kSkillSlots);
    // If two skills are stored with the same slot, the later one in allSkills takes it.
    if (slot != keys::kNoSlot) equipedSkills[static_cast<std::size_t>(slot)] = skill;
  }
  for (int i = 0; i < kSkillSlots; ++i) {
    skillSlotUnlocked[static_cast<std::size_t>(i)] =
        Prefs::GetInt(world(), keys::SkillSlot(i), 0) == 1;
  }
}

void UserData::LoadSlots() {
  for (int i = 0; i < kGadgetSlots; ++i) {
    gadgetSlotUnlocked[static_cast<std::size_t>(i)] =
        Prefs::GetInt(world(), keys::GadgetSlot(i), 0) == 1;
  }
}

void UserData::LoadEconomy() {
  // An absent or negative value becomes a full base bar of 100, not an empty one.
  energy_ = StoredCount(world(), keys::kEnergy, kBaseEnergy);
  energyCell_ = StoredCount(world(), keys::kEnergyCell, 0);
  WarnOutOfRange(keys::kEnergyCell, energyCell_, 0, CellCap());
  cash_ = StoredCount(world(), keys::kCash, 0);
  exp_ = StoredCount(world(), keys::kExp, 0);
  // Unlike the balances, an odd level is not replaced: a stored 0 stays 0 and only causes a
  // warning, which is why AddExp guards its table index.
  level_ = Prefs::GetInt(world(), keys::kLevel, keys::kDefaultLevel);
  if (levelExpConfig)
    WarnOutOfRange(keys::kLevel, level_, keys::kDefaultLevel, levelExpConfig->topLevel());
  techPart_ = StoredCount(world(), keys::kTechPart, 0);
}

void UserData::LoadData() {
  ResetLoadedLists();
  noAds = Prefs::GetInt(world(), keys::kNoAdsPurchased, 0) == 1;
  LoadSkills();
  for (Gadget* gadget : allGadget) {
    if (!gadget) continue;
    if (Prefs::GetInt(world(), gadget->name(), 0) == 1 && !Contains(unlockedGadget, gadget)) {
      unlockedGadget.push_back(gadget);
    }
    const int slot = StoredSlot(world(), gadget->name(), kGadgetSlots);
    if (slot != keys::kNoSlot) equipedGadget[static_cast<std::size_t>(slot)] = gadget;
    if (Prefs::GetInt(world(), keys::Blueprint(gadget->name()), 0) == 1 &&
        !Contains(gadgetBlueprint, gadget)) {
      gadgetBlueprint.push_back(gadget);
    }
  }
  LoadSlots();
  LoadEconomy();
}

// Converts an older save: skills and equipped slots carry over, each owned gadget goes through the
// blueprint and upgrade calls, and the balances start again from their defaults.
void UserData::LoadDataOldPlayer() {
  ResetLoadedLists();
  noAds = Prefs::GetInt(world(), keys::kNoAdsPurchased, 0) == 1;
  LoadSkills();
  for (Gadget* gadget : allGadget) {
    if (!gadget) continue;
    if (Prefs::GetInt(world(), gadget->name(), 0) == 1) {
      AddGadgetBluePrint(*gadget);
      gadget->UpgradeGadget(world());
    }
    const int slot = StoredSlot(world(), gadget->name(), kGadgetSlots);
    if (slot != keys::kNoSlot) equipedGadget[static_cast<std::size_t>(slot)] = gadget;
  }
  LoadSlots();
  energyCell_ = 0;
  techPart_ = 0;
  cash_ = 0;
  exp_ = 0;
  level_ = keys::kDefaultLevel;
  energy_ = kBaseEnergy;
  // The store gets the same values as the members, so the next ordinary load reads back what this
  // session started with.
  Prefs::SetInt(world(), keys::kEnergy, kBaseEnergy);
  Prefs::SetInt(world(), keys::kEnergyCell, 0);
  Prefs::SetInt(world(), keys::kCash, 0);
  Prefs::SetInt(world(), keys::kExp, 0);
  Prefs::SetInt(world(), keys::kLevel, keys::kDefaultLevel);
  Prefs::SetInt(world(), keys::kTechPart, 0);
  Prefs::Save(world());
}

void UserData::InitializeSO() {
  for (Gadget* gadget : allGadget) {
    if (gadget) gadget->Init(world());
  }
  // The suit the hero wears is his: a fresh save would otherwise show it locked, with an unlock
  // for 0 cards and a lit badge.
  const int worn = Prefs::GetInt(world(), keys::kSelectedHero, 0);
  for (Skin* skin : allSkins) {
    if (!skin) continue;
    skin->InitSkin(world());
    if (skin->modelID == worn && !skin->IsUnlocked()) skin->UnlockSkin(world(), true);
  }
}

void UserData::Update() {
  // The timer keeps falling after a boost ends, so the reset repeats on later frames. A multiplier
  // set without BoostEXP is therefore back to 1 at the next Update once the timer is below zero.
  boostExpTimer_ -= eng::Time::deltaTime(world());
  if (boostExpTimer_ < 0) {
    expMultiplier = 1;
    isBoostingExp = false;
  }
}

void UserData::OnApplicationPause(bool paused) {
  (void)paused;  // going into the background and coming back both save
  Prefs::Save(world());
}

// --- currencies ---

// A negative grant (or a negative charge, which would be a grant) is a caller's fault: it changes
// nothing and says so, rather than quietly moving a balance the wrong way.
bool UserData::RefuseNegative(const char* operation, int amount) {
  // The result is always false, so callers can log and refuse in one return statement.
  eng::Log::Error(std::string("UserData.") + operation + ": refused the negative amount " +
                  std::to_string(amount));
  return false;
}

bool UserData::AddCash(int cash) {
  if (cash < 0) return RefuseNegative("AddCash", cash);
  cash_ = SaturatingAdd(cash_, cash);
  InvokeCashUpdate();
  return true;
}

bool UserData::ConsumeCash(int amount) {
  if (amount < 0) return RefuseNegative("ConsumeCash", amount);
  // Checked before subtracting, so the balance cannot go below zero. A refused charge stores
  // nothing and raises no event.
  if (cash_ < amount) return false;
  cash_ -= amount;
  InvokeCashUpdate();
  return true;
}

void UserData::InvokeCashUpdate() {
  Prefs::SetInt(world(), keys::kCash, cash_);
  Prefs::Save(world());
  // Raised last, so a listener that reads the store already finds the new balance.
  cashUpdate.Raise(cash_);
}

bool UserData::AddTechPart(int techPart) {
  if (techPart < 0) return RefuseNegative("AddTechPart", techPart);
  techPart_ = SaturatingAdd(techPart_, techPart);
  InvokeTechPartUpdate();
  return true;
}

bool UserData::ConsumeTechPart(int amount) {
  if (amount < 0) return RefuseNegative("ConsumeTechPart", amount);
  if (techPart_ < amount) return false;
  techPart_ -= amount;
  InvokeTechPartUpdate();
  return true;
}

void UserData::InvokeTechPartUpdate() {
  Prefs::SetInt(world(), keys::kTechPart, techPart_);
  Prefs::Save(world());
  techPartUpdate.Raise(techPart_);
}

// --- experience ---

void UserData::AddExp(int expAmount, bool invoke, bool boost) {
  // At the top level the grant is dropped, with nothing stored and no event, even when invoke is
  // true.
  if (!levelExpConfig || level_ >= levelExpConfig->topLevel()) return;
  if (boost) expAmount = MultipliedExp(expAmount, expMultiplier);
  exp_ = SaturatingAdd(exp_, std::max(expAmount, 0));
  // Below the table only when the store said so (warned at load): read its first row.
  const int needed = levelExpConfig->levelExp[static_cast<std::size_t>(std::max(level_, 0))];
  // Carries the excess over level by level. If level 1 needs 100 and level 2 needs 150, 80 EXP
  // plus 200 makes 280: level 2 with 180 left, then level 3 with 30.
  if (exp_ >= needed) {
    const int excess = exp_ - needed;
    exp_ = 0;
    ++level_;
    // The excess is already multiplied, so boost is false; invoke is false so that only the outer
    // call stores and reports, after the last level step. On reaching the top level the excess is
    // dropped and EXP stays 0.
    if (excess > 0 && level_ < levelExpConfig->topLevel()) AddExp(excess, false, false);
  }
  if (invoke) InvokeExpUpdate(expAmount);
}

void UserData::InvokeExpUpdate(int amount) {
  Prefs::SetInt(world(), keys::kExp, exp_);
  Prefs::SetInt(world(), keys::kLevel, level_);
  Prefs::Save(world());
  expUpdate.Raise(exp_, level_, amount);
}

void UserData::BoostEXP(float multiplier, float duration) {
  // A new boost replaces the running one: 60 seconds given with 40 left makes 60, not 100.
  expMultiplier = multiplier;
  boostExpTimer_ = duration;
  isBoostingExp = true;
}

// --- energy ---

int UserData::FullEnergy() const {
  return SaturatingAdd(kBaseEnergy, SelectedEnergyBonus(world()));
}

int UserData::CellCap() const {
  const GameConfig* config = SceneGameConfig(world());
  // Without a scene config the cap is the default written in GameConfig itself.
  return config ? config->maxEnergyCell : GameConfig{}.maxEnergyCell;
}

// Changes the member only; the caller must store the new cell count.
void UserData::UseCell() { energyCell_ = std::max(energyCell_ - 1, 0); }

void UserData::AddEnergy(int cellsToAdd) {
  if (cellsToAdd < 0) cellsToAdd = 0;
  energyCell_ = std::min(SaturatingAdd(energyCell_, cellsToAdd), CellCap());
  // Cells refill only an empty bar. With energy 0, no cells and 2 added under a higher cap, one
  // cell is spent on a full bar and 1 remains.
  const bool refilled = energy_ <= 0 && energyCell_ > 0;
  if (refilled) {
    energy_ = FullEnergy();
    UseCell();
  }
  Prefs::SetInt(world(), keys::kEnergyCell, energyCell_);
  // A refill is energy too: without it a restart would bring back the empty bar and lose the cell.
  if (refilled) Prefs::SetInt(world(), keys::kEnergy, energy_);
  Prefs::Save(world());
  if (SceneUIManager* ui = SceneUI(world()); ui && ui->addCellEffect) {
    // Shows the number asked for, even where the cap took in fewer.
    ui->addCellEffect->ShowAddCellEffect(cellsToAdd);
  }
}

bool UserData::ConsumeEnergy(int energyAmount) {
  // While this is set, energy and cells stay untouched and every request succeeds.
  if (noEnergyCost) return true;
  const int before = energyCell_;
  if (energy_ < energyAmount) {
    if (energyCell_ <= 0) {
      if (SceneUIManager* ui = SceneUI(world()); ui && ui->energyRunoutPanel) {
        ui->energyRunoutPanel->SetActive(true);
      }
      Prefs::SetInt(world(), keys::kEnergy, energy_);
      return false;
    }
    UseCell();
    // The shortfall comes out of the new bar: 30 energy, a cost of 50 and a full bar of 100 leave
    // 80.
    energy_ = SaturatingAdd(energy_ - energyAmount, FullEnergy());
  } else {
    energy_ -= energyAmount;
    // A bar spent to exactly 0 is refilled at once if a cell is left, so 0 remains only when the
    // cells have run out.
    if (energy_ == 0 && energyCell_ > 0) {
      UseCell();
      energy_ = FullEnergy();
    }
  }
  // Set without Prefs::Save, unlike the currencies; the next save, such as the one on pause, takes
  // it along.
  Prefs::SetInt(world(), keys::kEnergy, energy_);
  // A used cell must stay used after a restart.
  if (energyCell_ != before) Prefs::SetInt(world(), keys::kEnergyCell, energyCell_);
  return true;
}

// --- settings ---

void UserData::SetMusic(bool isOn) {
  // The flag holds the opposite of the argument. As in the two setters below, the event is raised
  // even when nothing changed, and nothing is written to the store here.
  musicMute = !isOn;
  settingUpdate.Raise(*this);
}

void UserData::SetSFX(bool isOn) {
  sfxMute = !isOn;
  settingUpdate.Raise(*this);
}

void UserData::SetVibrate(bool isOn) {
  vibrateOff = !isOn;
  settingUpdate.Raise(*this);
}

}  // namespace game

SF_REGISTER(game::UserData, "Game.UserData", SF_BASES(eng::Component));
