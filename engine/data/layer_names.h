#pragma once
// The project's 32 layer names, from data/config/layers.json: an array of exactly 32 strings, by
// layer index, "" for an unused layer.
#include <filesystem>

namespace eng {

class DataSet;

// Replaces every layer name of data; a missing file, a wrong count or a name used twice throws
// DataError and leaves the names as they were.
void LoadLayers(DataSet& data, const std::filesystem::path& dataDir);

}  // namespace eng
