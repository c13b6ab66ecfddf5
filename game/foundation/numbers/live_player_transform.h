#pragma once
// Where the live player stands, for what must move with the hero. The live player is a component
// of the player's object; null while there is no player.
namespace eng {
class Transform;
class World;
}  // namespace eng

namespace game {

eng::Transform* LivePlayerTransform(const eng::World& world);

}  // namespace game
