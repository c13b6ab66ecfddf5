#pragma once
// The live hero's combat hub, through the scene registry's spawner; null while there is no hero.
namespace game {

class CombatManager;

CombatManager* LivePlayerCombat();

}  // namespace game
