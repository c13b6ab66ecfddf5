#include "game/foundation/assets/skin.h"

#include "engine/prefs/prefs.h"
#include "game/foundation/saturating.h"
#include "game/foundation/save/save_keys.h"

namespace game {

void Skin::InitSkin() {
  const int stored = eng::Prefs::GetInt(keys::Card(skinName), 0);
  // AddCard never stores more than maxCard; anything outside that range is not a card count.
  currentCard_ = stored >= 0 && stored <= maxCard ? stored : 0;
  isUnlocked_ = eng::Prefs::GetInt(skinName, 0) == 1 ||
                (!savedDataName.empty() && eng::Prefs::GetInt(savedDataName, 0) == 1);
  if (isUnlocked_) {
    currentCard_ = maxCard;
    SaveData();
  }
}

int Skin::AddCard(int amount) {
  if (amount > 0) currentCard_ = SaturatingAdd(currentCard_, amount);
  int surplus = 0;
  if (currentCard_ > maxCard) {
    surplus = currentCard_ - maxCard;
    currentCard_ = maxCard;
  }
  SaveData();
  return surplus;
}

void Skin::UnlockSkin(bool free) {
  // Short of cards nothing is stored, so the skin must not read as unlocked either.
  if (!free && currentCard_ < maxCard) return;
  eng::Prefs::SetInt(skinName, 1);
  if (!free) currentCard_ -= maxCard;
  SaveData();
  isUnlocked_ = true;
}

void Skin::SaveData() {
  eng::Prefs::SetInt(keys::Card(skinName), currentCard_);
  eng::Prefs::Save();
}

}  // namespace game

SF_REGISTER(game::Skin, "Game.Skin", SF_BASES(eng::Asset));
