#pragma once
// What the state label needs of the player's state machine, whose type lives in the player's own
// library: the object of the current state. The state machine host implements it.
namespace eng {
class GameObject;
}

namespace game {

class IStateMachineView {
 public:
  // Null while no state is current.
  virtual const eng::GameObject* CurrentStateObject() const = 0;

 protected:
  ~IStateMachineView() = default;
};

}  // namespace game
