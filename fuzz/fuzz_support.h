#pragma once
// What the fuzz targets share: a scratch directory of their own for the files an input becomes,
// and quiet logging (the loaders' error lines would cost more than the loads).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/world.h"

namespace fuzz {

// A directory below the system's temporary one, made once per process and removed at exit.
const std::filesystem::path& ScratchDir();
// Writes the bytes to path, replacing what was there; makes the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& path, const std::string& text);
// The world whose data set (layers, assets, templates) the inputs load into, made on first use
// and current from then on; scratch worlds share its data.
eng::World& DataWorld();
// The project's data directory, for the layers, assets and templates the inputs may name.
std::filesystem::path ProjectData();

}  // namespace fuzz
