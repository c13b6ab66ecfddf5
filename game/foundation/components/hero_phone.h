#pragma once
// The phone prop of the hero model now worn, for animations and cutscenes that show it. The
// player's data component (on the player or a parent of the animated object) implements it.
namespace eng {
class GameObject;
}

namespace game {

class IHeroPhone {
 public:
  // Null while no model is selected or it has no phone.
  virtual eng::GameObject* SelectedPhone() const = 0;

 protected:
  ~IHeroPhone() = default;
};

}  // namespace game
