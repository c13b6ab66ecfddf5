#pragma once
// Loads every data file the way the game would and collects each fault as its one line: layer
// names, every settings asset, every object template and every scene file (built into a scratch
// world, fields filled and references bound, but never woken, so no game code runs). It also
// checks that no registered type lists a field name twice.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct LintResult {
  std::vector<std::string> errors;
  std::size_t assets = 0;
  std::size_t templates = 0;
  std::size_t scenes = 0;
  std::size_t others = 0;  // files of the kinds in DataFolders (graphs, timelines)
};

// Leaves the asset and template indexes pointing at dataDir.
LintResult LintData(const std::filesystem::path& dataDir);

}  // namespace eng
