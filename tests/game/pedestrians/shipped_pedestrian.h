#pragma once
// The pedestrian the game ships, with what it needs to be built (the layer names, its clip table
// and its poses), copied file for file from the game's data into a test's own data directory, so
// that a test plays the real template without loading the rest of the game.
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/temp_data_dir.h"

namespace game::test {

inline constexpr const char* kPedestrianTemplate = "Pedestrian";

// change, when given, edits the template's JSON before it is written.
void WriteShippedPedestrian(const eng::test::TempDataDir& dir,
                            const std::function<void(nlohmann::json&)>& change = {});

// The template's NPCController component, for changes to its fields.
nlohmann::json& ControllerFields(nlohmann::json& pedestrian);

}  // namespace game::test
