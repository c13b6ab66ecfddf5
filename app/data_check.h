#pragma once
// Everything the program loads, checked with the loaders it uses: the engine's files (layers,
// assets, templates, scenes), then the physics settings, the key bindings (against the scenes'
// controls) and each city file. tools/datalint prints the result.
#include <filesystem>

#include "engine/data/data_lint.h"

namespace app {

eng::LintResult CheckGameData(const std::filesystem::path& dataDir);

}  // namespace app
