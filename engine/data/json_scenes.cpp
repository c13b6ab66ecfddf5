/*
 * Turns the scene files under a data directory into objects, and lists the object paths they name
 * without building anything. ReadBuildList checks the build list, and the installed scene builder
 * keeps one file path per build index. At each load that builder picks the path by index, and
 * BuildJsonScene parses the file anew and hands its nodes to an ObjectTreeBuilder.
 */
#include "engine/data/json_scenes.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/json_file.h"
#include "engine/data/object_tree_builder.h"

namespace eng {
namespace {

std::filesystem::path SceneFile(const std::filesystem::path& dataDir, const std::string& name) {
  return dataDir / "scenes" / (name + ".json");
}

// Adds the path of node and, depth first, those of its descendants: a root "HUD" with a child
// "Jump" gives "HUD" and "HUD/Jump". A node without a string name counts as "GameObject", the
// default BuildJsonScene's nodes get too. Siblings of the same name share one entry, as out is a
// set.
void CollectPaths(const nlohmann::json& node, const std::string& parent,
                  std::set<std::string>& out) {
  if (!node.is_object()) return;
  const auto name = node.find("name");
  const std::string own = name != node.end() && name->is_string() ? name->get<std::string>()
                                                                  : std::string("GameObject");
  const std::string path = parent.empty() ? own : parent + "/" + own;
  out.insert(path);
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const nlohmann::json& child : *children) CollectPaths(child, path, out);
}

}  // namespace

std::set<std::string> SceneObjectPaths(const std::filesystem::path& dataDir) {
  std::set<std::string> paths;
  for (const std::string& name : ReadBuildList(dataDir)) {
    const std::filesystem::path file = SceneFile(dataDir, name);
    const nlohmann::json j = ReadJsonFile(file, DisplayPath(file));
    // For anything but an object this yields j.end(), so the next line skips it just like a file
    // without "objects".
    const auto objects = j.is_object() ? j.find("objects") : j.end();
    if (objects == j.end() || !objects->is_array()) continue;  // the scene build says why
    for (const nlohmann::json& node : *objects) CollectPaths(node, "", paths);
  }
  return paths;
}

std::vector<std::string> ReadBuildList(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / "scenes" / "build.json";
  const std::string display = DisplayPath(path);
  const nlohmann::json list = ReadJsonFile(path, display);
  if (!list.is_array() || list.empty()) {
    throw DataError(display + ": expected a non-empty array of scene names, got " +
                    DescribeJson(list));
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = display + ": build index " + std::to_string(i);
    if (!list[i].is_string() || list[i].get<std::string>().empty()) {
      throw DataError(where + ": expected a scene name, got " + DescribeJson(list[i]));
    }
    const std::string name = list[i].get<std::string>();
    // The name becomes a single file name in SceneFile; "a/b" would reach into a subfolder.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..") {
      throw DataError(where + ": \"" + name + "\" is not a plain scene name");
    }
    // Checked here so that a missing scene fails when the list is read, not at the first load of
    // that index.
    if (!std::filesystem::is_regular_file(SceneFile(dataDir, name))) {
      throw DataError(where + ": no scene file " + DisplayPath(SceneFile(dataDir, name)));
    }
    names.push_back(name);
  }
  return names;
}

void BuildJsonScene(World& world, Scene& scene, const std::filesystem::path& file) {
  const std::string display = DisplayPath(file);
  const nlohmann::json j = ReadJsonFile(file, display);
  if (!j.is_object()) throw DataError(display + ": expected an object, got " + DescribeJson(j));
  // Runs before the lookup, so a misspelt "objects" is an error rather than an empty scene; {}
  // alone is a valid empty one.
  for (const auto& [key, value] : j.items()) {
    if (key != "objects") throw DataError(display + ": unknown key \"" + key + "\"");
  }
  const auto objects = j.find("objects");
  if (objects == j.end()) return;
  if (!objects->is_array()) {
    throw DataError(display + ": \"objects\" must be an array, got " + DescribeJson(*objects));
  }
  // One builder serves all roots, because a reference in the first root may name an id in the
  // last. Finish therefore follows the loop, and a throw before it ends lets the builder's
  // destructor remove the roots.
  ObjectTreeBuilder builder(world, display);
  for (const nlohmann::json& node : *objects) builder.BuildRoot(node, scene);
  builder.Finish();
}

void InstallJsonScenes(World& world, const std::filesystem::path& dataDir) {
  std::vector<std::string> names = ReadBuildList(dataDir);
  std::vector<std::filesystem::path> files;
  for (const std::string& name : names) files.push_back(SceneFile(dataDir, name));
  world.SetBuildScenes(std::move(names));
  // The closure owns its paths, so it needs neither dataDir nor names later. With two scenes,
  // indexes 0 and 1 load; -1 and 2 throw.
  world.SetSceneBuilder([files = std::move(files)](World& w, Scene& scene, int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= files.size()) {
      throw DataError("build index " + std::to_string(buildIndex) + " is not in the build list");
    }
    BuildJsonScene(w, scene, files[static_cast<std::size_t>(buildIndex)]);
  });
}

}  // namespace eng
