/*
 * Fills a world's data set at start-up. No loader is given an error list, so the first bad file
 * throws and the later steps do not run.
 */
#include "engine/data/data_setup.h"

#include <system_error>

#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/data_folders.h"
#include "engine/data/json_scenes.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"

namespace eng {

void InstallData(World& world, const std::filesystem::path& dataDir) {
  std::error_code ec;
  // ListDataFiles returns an empty list for an absent folder, so a mistyped path could otherwise
  // look like a directory without assets.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    throw DataError(DisplayPath(dataDir) + ": the data directory does not exist");
  }
  LoadLayers(world.data(), dataDir);
  Templates::SetDataDir(world, dataDir);
  Assets::SetDataDir(world, dataDir);
  for (const DataFolder& kind : DataFolders::All()) kind.load(world, dataDir, nullptr);
  InstallJsonScenes(world, dataDir);
}

}  // namespace eng
