#pragma once
// The baked mesh on disk: a fixed header (magic, format and Detour versions, the build hash, the
// payload's size and checksum), then the mesh parameters and each tile's Detour data. Nothing
// from the file reaches Detour before its sizes, counts and indices have been checked.
#include <cstdint>
#include <string>

#include "engine/nav/nav_cache_result.h"
#include "engine/nav/nav_detour.h"

namespace eng::nav_internal {

inline constexpr char kCacheMagic[8] = {'S', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
inline constexpr std::uint32_t kCacheFormatVersion = 1;
inline constexpr std::size_t kCacheHeaderSize = 40;

// Writes through a temporary file and a rename, so a crash mid-write never leaves a torn cache.
NavCacheResult WriteCache(const dtNavMesh& mesh, std::uint64_t buildHash, const std::string& path);

// The tile grid the mesh must have: the one a bake of the same geometry and settings lays out.
// A file whose parameters or tiles disagree does not belong to this level, whatever hash it
// carries, and is refused before Detour sees it.
struct CacheFit {
  dtNavMeshParams params{};
  int tilesX = 0;
  int tilesZ = 0;
};

// On Ok, `mesh` holds the loaded mesh; otherwise it is left untouched.
NavCacheResult ReadCache(const std::string& path, std::uint64_t expectedHash, const CacheFit& fit,
                         DetourMesh& mesh);

// Empty when the tile data is safe to give Detour, otherwise what is wrong. `data` must be
// 4-byte aligned, as Detour reads it in place.
std::string ValidateTileData(const unsigned char* data, std::size_t size, int maxPolys);

}  // namespace eng::nav_internal
