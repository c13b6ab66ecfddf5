#pragma once
// Data kinds that live in engine libraries above this one (behaviour graphs, timelines) join the
// start-up and the lint here: each registers a loader for its folder once, and InstallData and
// LintData run every registered loader after the assets and templates are indexed.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class World;

// Loads and checks every file of one kind into world's data set. Without errors the first bad
// file throws DataError; with errors, each bad file adds its line there and is left out. Returns
// the number of files.
using DataFolderLoader = std::size_t (*)(World& world, const std::filesystem::path& dataDir,
                                         std::vector<std::string>* errors);

struct DataFolder {
  std::string folder;  // below the data directory: "graphs"
  DataFolderLoader load = nullptr;
};

class DataFolders {
 public:
  static void Add(std::string folder, DataFolderLoader load);
  static const std::vector<DataFolder>& All();  // in registration order
};

struct DataFolderRegistrar {
  DataFolderRegistrar(std::string folder, DataFolderLoader load) {
    DataFolders::Add(std::move(folder), load);
  }
};

}  // namespace eng
