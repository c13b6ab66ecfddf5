#pragma once
// The player's save data: currencies, EXP and level, swing energy and cells, owned and equipped
// skills and gadgets with their slots, skins, the selected hero and the no-ads flag. Everything
// lives in the preference store under readable keys (save_keys.h); each change is written when it
// happens, and the store is saved whenever the application pauses or resumes.
//
// Stored values are not trusted: one that cannot be what its key means (a slot outside its range,
// a level below 1, a negative balance) reads as the key's default.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/assets/skin.h"

namespace game {

class SkitterSkin;

class UserData : public eng::Component {
  SF_TYPE(UserData)

  static constexpr int kSkillSlots = 6;
  static constexpr int kGadgetSlots = 4;
  static constexpr int kBaseEnergy = 100;

  std::vector<Skin*> allSkins;
  std::vector<Skill*> allSkills;
  std::vector<Skill*> allEndscreenUnlockableSkills;
  std::vector<Skill*> unlockedSkills;
  std::vector<Skill*> equipedSkills;  // kSkillSlots entries; null is an empty slot
  std::array<bool, kSkillSlots> skillSlotUnlocked{};
  std::vector<Gadget*> allGadget;
  std::vector<Gadget*> gadgetBlueprint;
  std::vector<Gadget*> unlockedGadget;
  std::vector<Gadget*> equipedGadget;  // kGadgetSlots entries
  std::array<bool, kGadgetSlots> gadgetSlotUnlocked{};
  LevelExpConfig* levelExpConfig = nullptr;

  eng::Event<int> cashUpdate;
  eng::Event<int> techPartUpdate;
  eng::Event<int, int, int> expUpdate;  // exp, level, amount just added
  eng::Event<UserData&> settingUpdate;

  bool musicMute = false;
  bool sfxMute = false;
  bool vibrateOff = false;
  bool noAds = false;
  bool noEnergyCost = false;
  bool swingVibrate = false;
  float expMultiplier = 1;
  bool isBoostingExp = false;

  template <class V>
  void Fields(V& v) {
    v("allSkins", allSkins);
    v("allSkills", allSkills);
    v("allEndscreenUnlockableSkills", allEndscreenUnlockableSkills);
    v("equipedSkills", equipedSkills);
    v("allGadget", allGadget);
    v("equipedGadget", equipedGadget);
    v("levelExpConfig", levelExpConfig);
    v("musicMute", musicMute);
    v("sfxMute", sfxMute);
    v("vibrateOff", vibrateOff);
    v("swingVibrate", swingVibrate);
  }

  int cash() const { return cash_; }
  int exp() const { return exp_; }
  int level() const { return level_; }
  int energy() const { return energy_; }
  int energyCell() const { return energyCell_; }
  int techPart() const { return techPart_; }
  float boostExpTimer() const { return boostExpTimer_; }

  // --- lifecycle ---
  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // --- currencies ---
  bool AddCash(int cash);
  bool ConsumeCash(int amount);
  void InvokeCashUpdate();
  bool AddTechPart(int techPart);
  bool ConsumeTechPart(int amount);
  void InvokeTechPartUpdate();

  // --- experience ---
  void AddExp(int expAmount, bool invoke = true, bool boost = true);
  void InvokeExpUpdate(int amount);
  void BoostEXP(float multiplier, float duration);

  // --- energy ---
  void AddEnergy(int cellsToAdd);
  bool ConsumeEnergy(int energyAmount);
  // 100 + the worn skin's energy bonus.
  int FullEnergy() const;

  // --- settings ---
  void SetMusic(bool isOn);
  void SetSFX(bool isOn);
  void SetVibrate(bool isOn);

  // --- unlocks, equips, slots and hero selection (user_data_unlocks.cpp) ---
  bool UnlockSkill(Skill& skill, bool free = false);
  bool EquipSkill(Skill& skill, int slot);
  void UnlockSkillSlot(int index);
  bool AddGadgetBluePrint(Gadget& gadget);
  bool UnlockGadget(Gadget& gadget, bool free = false);
  bool EquipGadget(Gadget& gadget, int slot);
  void UnlockGadgetSlot(int index);
  bool UnlockSkin(SkitterSkin& skin, bool free = false);
  void SetSelectedHero(int index);
  int GetSelectedHeroIndex() const { return selectedHero_; }
  // "SelectedHero" as the model choice should read it: a stored index outside 0..heroCount-1
  // (or a negative one) reads as model 0.
  static int StoredSelectedHero(const eng::World& world, int heroCount);

  // The start sequence's steps, public for the console and tests.
  void LoadData();
  void LoadDataOldPlayer();
  void InitializeSO();

 private:
  void StartSequence();
  void ResetLoadedLists();
  void LoadSkills();
  void LoadSlots();
  void LoadEconomy();
  void UseCell();
  static bool RefuseNegative(const char* operation, int amount);
  int CellCap() const;

  int cash_ = 0;
  int exp_ = 0;
  int level_ = 1;
  int energy_ = kBaseEnergy;
  int energyCell_ = 0;
  int techPart_ = 0;
  int selectedHero_ = 0;
  float boostExpTimer_ = 0;
};

}  // namespace game
