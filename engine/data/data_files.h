#pragma once
// Finding the data files of one kind under the data directory, in a stable order.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct DataFile {
  std::filesystem::path path;
  std::string display;  // the path as error lines show it: data/assets/items/cash.json
};

// Every .json file below dataDir/folder, sorted by path; none when the folder is absent.
std::vector<DataFile> ListDataFiles(const std::filesystem::path& dataDir,
                                    const std::string& folder);
std::string DisplayPath(const std::filesystem::path& path);

}  // namespace eng
