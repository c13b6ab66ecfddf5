#pragma once
// The in-game UI's dip of the screen to black (and back), for cuts such as a respawn. A component
// on the scene UI manager's object implements it.
namespace eng {
class World;
}

namespace game {

class IScreenDip {
 public:
  virtual void DipScreenToBlack() = 0;

 protected:
  ~IScreenDip() = default;
};

// The world's scene UI's dip, or null while the scene has none.
IScreenDip* SceneScreenDip(const eng::World& world);

}  // namespace game
