/*
 * Reads game files whole and writes them into a test's directory: first an empty game, then plain
 * copies, then the template. Only the template is parsed, so a caller can edit it between reading
 * and writing. A missing file or component throws, which stops a test before it plays incomplete
 * data.
 */
#include "tests/game/pedestrians/shipped_pedestrian.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace game::test {
namespace {

std::string Shipped(const char* relative) {
  const std::string path = std::string(SF_TEST_DATA_DIR) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void WriteShippedPedestrian(const eng::test::TempDataDir& dir,
                            const std::function<void(nlohmann::json&)>& change) {
  dir.WriteEmptyGame();
  for (const char* file : {"config/layers.json", "assets/city/pedestrian_clips.json",
                           "assets/poses/pedestrian_poses.json"}) {
    dir.Write(file, Shipped(file));
  }
  nlohmann::json pedestrian = nlohmann::json::parse(Shipped("templates/city/Pedestrian.json"));
  if (change) change(pedestrian);
  dir.Write("templates/city/Pedestrian.json", pedestrian.dump(1));
}

// Returns a reference into the document passed in, so edits land in what gets written. The first
// matching component wins.
nlohmann::json& ControllerFields(nlohmann::json& pedestrian) {
  for (nlohmann::json& component : pedestrian.at("components")) {
    if (component.at("type") == "Game.NPCController") return component.at("fields");
  }
  throw std::runtime_error("the shipped pedestrian has no Game.NPCController");
}

}  // namespace game::test
