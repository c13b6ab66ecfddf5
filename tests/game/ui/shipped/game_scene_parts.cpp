#include "tests/game/ui/shipped/game_scene_parts.h"

#include <fstream>
#include <stdexcept>

#include "engine/data/object_tree_builder.h"
#include "game/ui/research/gadget_research_manager.h"

namespace game::test {

namespace {

constexpr const char* kGameScene = SF_TEST_DATA_DIR "/scenes/game.json";

const nlohmann::json* Find(const nlohmann::json& nodes, const std::string& id) {
  if (!nodes.is_array()) return nullptr;
  for (const nlohmann::json& node : nodes) {
    if (node.value("id", "") == id) return &node;
    if (const auto kids = node.find("children"); kids != node.end()) {
      if (const nlohmann::json* found = Find(*kids, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace

nlohmann::json GameSceneFile() {
  std::ifstream file(kGameScene);
  if (!file) throw std::runtime_error(std::string("cannot read ") + kGameScene);
  return nlohmann::json::parse(file);
}

const nlohmann::json& GameSceneNode(const nlohmann::json& scene, const std::string& id) {
  const nlohmann::json* node = Find(scene.at("objects"), id);
  if (!node) throw std::runtime_error("the game scene has no object " + id);
  return *node;
}

std::string RegistryTarget(const nlohmann::json& scene, const std::string& field) {
  for (const nlohmann::json& object : scene.at("objects")) {
    for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
      if (c.value("type", "") != "Game.SceneReferences") continue;
      const nlohmann::json fields = c.value("fields", nlohmann::json::object());
      const auto ref = fields.find(field);
      if (ref == fields.end() || !ref->is_object()) return {};
      return ref->value("component", "");
    }
  }
  return {};
}

eng::GameObject& BuildGameSceneObject(eng::World& world, const std::string& id,
                                      eng::Transform* parent) {
  const nlohmann::json scene = GameSceneFile();
  eng::ObjectTreeBuilder builder(world, std::string("game scene object ") + id);
  eng::GameObject& root = builder.BuildRoot(GameSceneNode(scene, id), parent, id);
  builder.Finish();
  world.AwakeTree(root);
  return root;
}

GadgetResearchManager* ShippedResearchService(eng::World& world) {
  const std::string id = RegistryTarget(GameSceneFile(), "gadgetResearchManager");
  if (id.empty()) return nullptr;
  return BuildGameSceneObject(world, id).GetComponent<GadgetResearchManager>();
}

}  // namespace game::test
