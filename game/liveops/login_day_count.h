#pragma once
// The seven-day login's day count as the preference store holds it. The login popup keeps it;
// the ad layer reads it to know whether the player is still in the first seven login days.
namespace eng {
class World;
}

namespace game {

inline constexpr const char* kLoginDayCountKey = "LOGIN7DAY_COUNT";

// The stored login day, 0 on the first; a stored value below 0 reads as 0.
int LoginDayCount(const eng::World& world);

}  // namespace game
