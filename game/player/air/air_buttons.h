#pragma once
// The buttons the airborne moves act on, copied from the input each frame. Each move reads the
// ones it has rules for; with no input in the scene the last copy stands.
namespace eng {
class World;
}

namespace game {

struct AirButtons {
  bool swing = false;
  bool special = false;
  bool glide = false;  // the gadget button
  bool trick = false;
  bool dodge = false;
  bool attack = false;

  void Read(const eng::World& world);
};

}  // namespace game
