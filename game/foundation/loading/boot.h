#pragma once
// What runs before the first scene's objects wake: the service registry forgets what an earlier
// world left in its statics and the event buses are set up.
namespace eng {
class World;
}

namespace game {

void BootBeforeFirstScene(eng::World& world);

}  // namespace game
