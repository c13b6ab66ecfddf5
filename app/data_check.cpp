/*
 * Gathers the program's own loaders as named checks and hands them to the engine's data lint, one
 * check per city file.
 */
#include "app/data_check.h"

#include "app/key_bindings.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/physics/physics_system.h"
#include "game/city/city_data.h"
#include "game/city/city_layers.h"

namespace app {

eng::LintResult CheckGameData(const std::filesystem::path& dataDir) {
  std::vector<eng::LintCheck> checks = {
      {"physics settings",
       [&](eng::World& lint) {
         // Settings are loaded into a scratch world over the same shared data, which keeps them
         // out of the lint world.
         eng::World scratch(lint.sharedData());
         scratch.Service<eng::PhysicsSystem>().LoadSettings(dataDir);
       }},
      {"key bindings",
       [&](eng::World&) {
         KeyBindings::LoadForScenes(dataDir / "config" / "bindings.json", dataDir);
       }},
      {"city layers", [](eng::World& lint) { game::CityLayers::Resolve(lint); }},
  };
  std::vector<eng::DataFile> cities;
  eng::LintResult out;
  // A failed listing becomes an error in the result, and the remaining checks still run.
  try {
    cities = eng::ListDataFiles(dataDir, "city");
  } catch (const eng::DataError& e) {
    out.errors.push_back(e.what());
  }
  for (const eng::DataFile& city : cities) {
    // The path is copied into the check, which runs later, inside LintData.
    checks.push_back(
        {city.display, [path = city.path](eng::World&) { game::CityData::Load(path); }});
  }
  eng::LintResult result = eng::LintData(dataDir, checks);
  // Listing errors go ahead of those the checks found.
  result.errors.insert(result.errors.begin(), out.errors.begin(), out.errors.end());
  return result;
}

}  // namespace app
