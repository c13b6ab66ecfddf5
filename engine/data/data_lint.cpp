/*
 * Runs the loading path over a data directory and collects failures as error lines instead of
 * stopping at the first. LintData loads layers, templates, assets and the registered folders into
 * one world, then builds the templates and scenes in scratch worlds that share its data set, so
 * loading has to come before building. Check wraps the single steps, which keeps one failure from
 * hiding the next.
 */
#include "engine/data/data_lint.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/data_folders.h"
#include "engine/data/field_name_lister.h"
#include "engine/data/json_scenes.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "engine/data/type_registry.h"

namespace eng {
namespace {

std::vector<TreeCheck>& TreeChecks() {
  static std::vector<TreeCheck> checks;
  return checks;
}

void RunTreeChecks(const GameObject& root, const std::string& where, LintResult& result) {
  for (const TreeCheck check : TreeChecks()) check(root, where, result.errors);
}

// Runs one check; a DataError is its own line, anything else is prefixed with what was checked.
void Check(LintResult& result, const std::string& what, const std::function<void()>& check) {
  // DataError derives from std::runtime_error, so its handler must come first; otherwise its line
  // would get the prefix too.
  try {
    check();
  } catch (const DataError& e) {
    result.errors.push_back(e.what());
  } catch (const std::exception& e) {
    result.errors.push_back(what + ": " + e.what());
  }
}

void CheckFieldLists(LintResult& result) {
  for (const TypeInfo* type : TypeRegistry::All()) {
    // Listing fields needs an instance, so types that cannot be created are passed over.
    if (!type->listFields || !type->create) continue;
    Check(result, "type " + type->fullName, [&] {
      std::unique_ptr<Object> probe = type->create();
      FieldNameLister lister;
      type->listFields(*probe, lister);
      std::vector<std::string_view> names = lister.Names();
      // Sorting puts equal names side by side for adjacent_find: hp, speed, hp becomes hp, hp,
      // speed. Only the first repeated name of a type is reported.
      std::sort(names.begin(), names.end());
      const auto twice = std::adjacent_find(names.begin(), names.end());
      if (twice != names.end()) {
        result.errors.push_back("type " + type->fullName + " lists field \"" + std::string(*twice) +
                                "\" twice");
      }
    });
  }
}

// Each tree goes into a world of its own, destroyed before the next, so nothing leaks between
// files and the count of live objects stays small; they all read the lint's data.
void CheckTemplates(LintResult& result, const World& lint) {
  for (const std::string& name : Templates::Names(lint)) {
    ++result.templates;
    Check(result, "template \"" + name + "\"", [&] {
      World scratch(lint.sharedData());
      const GameObject& root = Templates::BuildUnawakened(scratch, name);
      RunTreeChecks(root, "template \"" + name + "\"", result);
    });
  }
}

void CheckScenes(LintResult& result, const World& lint, const std::filesystem::path& dataDir) {
  Check(result, DisplayPath(dataDir / "scenes" / "build.json"), [&] { ReadBuildList(dataDir); });
  for (const DataFile& file : ListDataFiles(dataDir, "scenes")) {
    // The build list is not a scene; it has its own check above.
    if (file.path.filename() == "build.json") continue;
    // Counted before the build, so a scene that fails is included in the total.
    ++result.scenes;
    Check(result, file.display, [&] {
      World scratch(lint.sharedData());
      BuildJsonScene(scratch, scratch.activeScene(), file.path);
      for (const GameObject* root : scratch.activeScene().roots()) {
        RunTreeChecks(*root, file.display, result);
      }
    });
  }
}

}  // namespace

// The constant result lets the initialiser of a static variable make the call.
bool AddTreeCheck(TreeCheck check) {
  std::vector<TreeCheck>& checks = TreeChecks();
  if (std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
  return true;
}

LintResult LintData(const std::filesystem::path& dataDir, const std::vector<LintCheck>& extra) {
  LintResult result;
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    result.errors.push_back(DisplayPath(dataDir) + ": the data directory does not exist");
    return result;
  }
  CheckFieldLists(result);
  World lint;  // the data is loaded into its set
  Check(result, "layers", [&] { LoadLayers(lint.data(), dataDir); });
  Check(result, "templates", [&] { Templates::SetDataDir(lint, dataDir, &result.errors); });
  // Bad files go straight into the error list and indexing continues; Check catches what fails
  // outside a single file, such as a folder that cannot be listed.
  Check(result, "assets", [&] { Assets::SetDataDir(lint, dataDir, &result.errors); });
  for (const std::string& name : Assets::Names(lint)) {
    ++result.assets;
    // ParseEntry admits only types derived from Asset, so asking for the base type matches each
    // entry and the fill itself is what gets tested.
    Check(result, "asset \"" + name + "\"", [&] { Assets::Load(lint, name, Asset::StaticType()); });
  }
  for (const DataFolder& kind : DataFolders::All()) {
    Check(result, kind.folder, [&] { result.others += kind.load(lint, dataDir, &result.errors); });
  }
  CheckTemplates(result, lint);
  CheckScenes(result, lint, dataDir);
  for (const LintCheck& check : extra) Check(result, check.what, [&] { check.run(lint); });
  return result;
}

}  // namespace eng
