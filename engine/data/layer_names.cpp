/*
 * Loads the layer names in two stages: the whole list is read and checked in a local array, and
 * only then moved into the data set's layer table. A DataError from the checks thus comes before
 * the first change to the table.
 */
#include "engine/data/layer_names.h"

#include <array>
#include <string>

#include "engine/core/data_set.h"
#include "engine/core/layers.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/json_file.h"

namespace eng {

void LoadLayers(DataSet& data, const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / "config" / "layers.json";
  const std::string display = DisplayPath(path);
  const nlohmann::json list = ReadJsonFile(path, display);
  if (!list.is_array() || list.size() != static_cast<std::size_t>(Layers::kCount)) {
    throw DataError(display + ": expected an array of " + std::to_string(Layers::kCount) +
                    " layer names, got " + DescribeJson(list));
  }
  std::array<std::string, Layers::kCount> names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string where = display + ": layer " + std::to_string(i);
    if (!list[i].is_string()) {
      throw DataError(where + ": expected a name or \"\", got " + DescribeJson(list[i]));
    }
    names[i] = list[i].get<std::string>();
    // Compares with the earlier layers only; an empty name skips the loop, so several layers may
    // be unused. "Water" at 4 and again at 7 fails at i = 7, j = 4.
    for (std::size_t j = 0; j < i && !names[i].empty(); ++j) {
      if (names[j] == names[i]) {
        throw DataError(where + ": \"" + names[i] + "\" is already layer " + std::to_string(j));
      }
    }
  }
  LayerTable& layers = data.layers();
  for (std::size_t i = 0; i < names.size(); ++i)
    layers.Set(static_cast<int>(i), std::move(names[i]));
}

}  // namespace eng
