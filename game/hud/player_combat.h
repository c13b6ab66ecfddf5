#pragma once
// The live hero's combat hub, through the scene registry's spawner; null while there is no hero.
namespace eng {
class World;
}

namespace game {

class CombatManager;

CombatManager* LivePlayerCombat(const eng::World& world);

}  // namespace game
