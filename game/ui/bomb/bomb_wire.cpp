/*
 * Holds one wire's cut state: the flag refuses a second cut until disabling the wire clears it and
 * hides the effect.
 */
#include "game/ui/bomb/bomb_wire.h"

namespace game {

bool BombWire::Cut() {
  if (cutted) return false;
  if (eng::GameObject* effect = cutEffect.Get()) effect->SetActive(true);
  cutted = true;
  return true;
}

void BombWire::OnDisable() {
  if (eng::GameObject* effect = cutEffect.Get()) effect->SetActive(false);
  cutted = false;
}

}  // namespace game

SF_REGISTER(game::BombWire, "Game.BombWire", SF_BASES(eng::Component));
