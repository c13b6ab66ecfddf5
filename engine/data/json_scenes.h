#pragma once
// Scenes from data/scenes. build.json lists the build order by scene name (["loading", "game"]:
// build index 0 is the loading scene); each scene is data/scenes/<name>.json:
//   { "objects": [ object nodes, as in templates ] }
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Scene;
class World;

// The scene names of dataDir/scenes/build.json; a missing or bad list, or a listed scene without
// its file, throws DataError.
std::vector<std::string> ReadBuildList(const std::filesystem::path& dataDir);

// Gives world the build list and a scene builder that reads the scene files (at each load, so
// that a scene reloads as it was authored).
void InstallJsonScenes(World& world, const std::filesystem::path& dataDir);

// The path of every object the scene files of the build list name in their own trees
// ("HUD/Jump"; objects a template brings are not listed), for checks of data that points into
// scenes. Bad files throw DataError.
std::set<std::string> SceneObjectPaths(const std::filesystem::path& dataDir);

// Builds the objects of one scene file as roots of scene, not yet woken.
void BuildJsonScene(World& world, Scene& scene, const std::filesystem::path& file);

}  // namespace eng
