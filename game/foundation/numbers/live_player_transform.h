#pragma once
// Where the live player stands, for what must move with the hero. The live player is a component
// of the player's object; null while there is no player.
namespace eng {
class Transform;
}

namespace game {

eng::Transform* LivePlayerTransform();

}  // namespace game
