#pragma once
// Texts a player sees on top of each other: two shown labels whose letters share a spot of the
// screen, where no opaque picture drawn over the lower one hides it there.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game::test {

struct TextClash {
  std::string lower, upper;  // the two texts, as shown, lower one drawn first
};

// The world's UI as it would be drawn now (its layout brought up to date first).
std::vector<TextClash> VisibleTextClashes(eng::World& world);

// Screen pixels, origin bottom-left.
struct ScreenBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// Where the object's rect lies on the screen.
ScreenBox ScreenBoxOf(const eng::GameObject& object);

}  // namespace game::test
