#pragma once
// The project's 32 layer names, from data/config/layers.json: an array of exactly 32 strings, by
// layer index, "" for an unused layer.
#include <filesystem>

namespace eng {

// Replaces every layer name of the current world's data set; a missing file, a wrong count or a
// name used twice throws DataError and leaves the names as they were.
void LoadLayers(const std::filesystem::path& dataDir);

}  // namespace eng
