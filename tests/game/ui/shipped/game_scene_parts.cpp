/*
 * Reads scene JSON from the test data directory, finds nodes in it by id and turns a node into
 * live, woken objects in a world. Building the research service runs the whole chain: the registry
 * field yields an id, the id leads to a node, and the builder makes the tree from it. Nothing is
 * cached, so separate calls parse the file again and share no JSON.
 */
#include "tests/game/ui/shipped/game_scene_parts.h"

#include <fstream>
#include <stdexcept>

#include "engine/data/object_tree_builder.h"
#include "game/ui/research/gadget_research_manager.h"

namespace game::test {

namespace {

// Depth first, a node before its children, so the first match in file order wins on a duplicate
// id. The pointer leads into nodes and lasts as long as that JSON does.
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

nlohmann::json GameSceneFile() { return SceneFile("game"); }

nlohmann::json SceneFile(const std::string& name) {
  const std::string path = std::string(SF_TEST_DATA_DIR) + "/scenes/" + name + ".json";
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  return nlohmann::json::parse(file);
}

// The reference points inside scene, so the caller must keep scene in a variable for as long as
// the node is used.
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
      // The first registry component settles the answer: a missing field, or one that holds null
      // instead of an object, ends the search here.
      if (ref == fields.end() || !ref->is_object()) return {};
      return ref->value("component", "");
    }
  }
  return {};
}

eng::GameObject& BuildGameSceneObject(eng::World& world, const std::string& id,
                                      eng::Transform* parent) {
  // Held in a local because the node passed on below is a reference into it.
  const nlohmann::json scene = GameSceneFile();
  return BuildSceneNode(world, GameSceneNode(scene, id), "game scene object " + id, parent);
}

eng::GameObject& BuildSceneNode(eng::World& world, const nlohmann::json& node,
                                const std::string& what, eng::Transform* parent) {
  eng::ObjectTreeBuilder builder(world, what);
  eng::GameObject& root = builder.BuildRoot(node, parent, node.value("name", what));
  builder.Finish();
  // Waking waits until the builder has finished the whole tree.
  world.AwakeTree(root);
  return root;
}

GadgetResearchManager* ShippedResearchService(eng::World& world) {
  const std::string id = RegistryTarget(GameSceneFile(), "gadgetResearchManager");
  if (id.empty()) return nullptr;
  return BuildGameSceneObject(world, id).GetComponent<GadgetResearchManager>();
}

}  // namespace game::test
