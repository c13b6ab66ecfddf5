#pragma once
// Start-up of the data layer, in the order it needs: layer names (scenes name layers), the
// template and asset indexes, then the scene list and builder. Everything goes into world's data
// set. Bad data throws DataError before any scene is built.
#include <filesystem>

namespace eng {

class World;

void InstallData(World& world, const std::filesystem::path& dataDir);

}  // namespace eng
