/*
 * Single values have fixed names, while the small functions build one name per slot or asset by
 * joining a prefix or suffix. These strings are the save format: if one changes, or an asset whose
 * name goes into a key is renamed, progress already stored reads as absent.
 */
#pragma once
// The save data's keys in the preference store, with the defaults they read as when absent.
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view kCash = "Cash";
inline constexpr std::string_view kExp = "Exp";
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kEnergy = "Energy";
inline constexpr std::string_view kEnergyCell = "EnergyCell";
inline constexpr std::string_view kTechPart = "TechPart";
inline constexpr std::string_view kNoAdsPurchased = "NoAdsPurchased";
inline constexpr std::string_view kSelectedHero = "SelectedHero";
inline constexpr std::string_view kConverted = "Converted";
inline constexpr std::string_view kHomeMade = "Skeeter Home-made";

inline constexpr int kDefaultLevel = 1;
// Lies below every real slot, since slots count from 0.
inline constexpr int kNoSlot = -1;

inline std::string SkillSlot(int i) { return "unlockedSkillSlot_" + std::to_string(i); }
inline std::string GadgetSlot(int i) { return "unlockedGadgetSlot_" + std::to_string(i); }
// For an asset named "Dash" this gives "Dash_equiped"; the spelling is part of the stored key.
inline std::string Equiped(std::string_view asset) { return std::string(asset) + "_equiped"; }
inline std::string Blueprint(std::string_view asset) { return std::string(asset) + "_blueprint"; }
inline std::string IsNew(std::string_view asset) { return std::string(asset) + "_isNew"; }
inline std::string Card(std::string_view skin) { return std::string(skin) + "_Card"; }

}  // namespace game::keys
