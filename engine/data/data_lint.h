#pragma once
// Loads every data file the way the game would and collects each fault as its one line: layer
// names, every settings asset, every object template and every scene file (built into a scratch
// world, fields filled and references bound, but never woken, so no game code runs). It also
// checks that no registered type lists a field name twice.
#include <cstddef>
#include <filesystem>
#include <functional>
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

// A check of a file that layers above the engine load; a DataError (or any exception) it throws
// is one error line.
struct LintCheck {
  std::string what;  // names what was checked, for faults that do not name themselves
  std::function<void()> run;
};

// Leaves the asset and template indexes pointing at dataDir. The extra checks run last, once the
// layer names, assets and templates are known.
LintResult LintData(const std::filesystem::path& dataDir, const std::vector<LintCheck>& extra = {});

}  // namespace eng
