#pragma once
// The missions' part of the run report: where the story stands (the live main mission, its index,
// level number and pass), how many missions started and ended, and each one of the run in order
// (slot, level, when it started, how it ended, its stars and the seconds it ran). A run whose
// scene never had a mission scheduler reports none.
#include <nlohmann/json_fwd.hpp>

namespace eng {
class World;
}

namespace app {

// False, leaving out alone, without a scheduler or a mission started.
bool DescribeMissions(const eng::World& world, nlohmann::json& out);

}  // namespace app
