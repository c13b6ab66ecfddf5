#include "game/foundation/assets/skin.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/save_keys.h"

namespace game {

void Skin::InitSkin(eng::World& world) {
  // Kept as stored, even past maxCard (a table that lowered it must not take cards away): nothing
  // indexes with the count, and AddCard hands anything above the cap back as surplus.
  currentCard_ = eng::Prefs::GetInt(world, keys::Card(skinName), 0);
  if (currentCard_ < 0 || currentCard_ > maxCard) {
    eng::Log::Warning("Skin '" + skinName + "': stored " + std::to_string(currentCard_) +
                      " cards, outside 0 to " + std::to_string(maxCard) + "; kept as it is");
  }
  isUnlocked_ = eng::Prefs::GetInt(world, skinName, 0) == 1 ||
                (!savedDataName.empty() && eng::Prefs::GetInt(world, savedDataName, 0) == 1);
  if (isUnlocked_) {
    currentCard_ = maxCard;
    SaveData(world);
  }
}

int Skin::AddCard(eng::World& world, int amount) {
  if (amount > 0) currentCard_ = SaturatingAdd(currentCard_, amount);
  int surplus = 0;
  if (currentCard_ > maxCard) {
    surplus = currentCard_ - maxCard;
    currentCard_ = maxCard;
  }
  SaveData(world);
  return surplus;
}

void Skin::UnlockSkin(eng::World& world, bool free) {
  // Short of cards nothing is stored, so the skin must not read as unlocked either.
  if (!free && currentCard_ < maxCard) return;
  eng::Prefs::SetInt(world, skinName, 1);
  if (!free) currentCard_ -= maxCard;
  SaveData(world);
  isUnlocked_ = true;
}

void Skin::SaveData(eng::World& world) {
  eng::Prefs::SetInt(world, keys::Card(skinName), currentCard_);
  eng::Prefs::Save(world);
}

}  // namespace game

SF_REGISTER(game::Skin, "Game.Skin", SF_BASES(eng::Asset));
