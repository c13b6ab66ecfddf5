#pragma once
// Loads every data file the way the game would and collects each fault as its one line: layer
// names, every settings asset, every object template and every scene file (built into a scratch
// world, fields filled and references bound, but never woken, so no game code runs). It also
// checks that no registered type lists a field name twice, and runs the tree checks that the
// layers above register on every template and scene built.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

struct LintResult {
  std::vector<std::string> errors;
  std::size_t assets = 0;
  std::size_t templates = 0;
  std::size_t scenes = 0;
  std::size_t others = 0;  // files of the kinds in DataFolders (graphs, timelines)
};

// A check of one built object tree (a template's or a scene root's), bound but not woken. It
// adds one line per fault, beginning with where (the file's display path).
using TreeCheck = void (*)(const GameObject& root, const std::string& where,
                           std::vector<std::string>& outErrors);
// For static registration; a check registered twice runs once.
bool AddTreeCheck(TreeCheck check);

// A check of a file that layers above the engine load; a DataError (or any exception) it throws
// is one error line. It is given the lint's world, whose data set holds what was loaded; a world
// it makes for itself shares that set (World(lint.sharedData())).
struct LintCheck {
  std::string what;  // names what was checked, for faults that do not name themselves
  std::function<void(World& lint)> run;
};

// Loads into a world and data set of its own, gone when it returns, so the caller's data is left
// as it was. The extra checks run last, once the layer names, assets and templates are known.
LintResult LintData(const std::filesystem::path& dataDir, const std::vector<LintCheck>& extra = {});

}  // namespace eng
