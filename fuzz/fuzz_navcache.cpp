// A baked navigation mesh file: read against the yard it claims to be baked from and, when it
// loads, queried. SF_FUZZ_WRITE_SEEDS=DIR writes a sound cache of the yard there as a seed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/nav/nav_hit.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_path.h"
#include "fuzz/fuzz_support.h"

namespace {

// A 40 x 40 m yard with a wall across its middle, in tiles of 8 m so the file holds many tiles.
const eng::NavGeometry& Yard() {
  static const eng::NavGeometry yard = [] {
    eng::NavGeometry g;
    g.AddGroundQuad(-20, -20, 20, 20, 0);
    g.obstacles.push_back({{0, 1, 0}, {12, 1, 0.5f}, 0});
    return g;
  }();
  return yard;
}

eng::NavBuildSettings Tiles() {
  eng::NavBuildSettings s;
  s.tileSize = 8;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("SF_FUZZ_WRITE_SEEDS")) {
    eng::NavMesh mesh;
    if (!mesh.BuildFromGeometry(Yard(), Tiles())) std::abort();
    std::filesystem::create_directories(seeds);
    if (!mesh.Save((std::filesystem::path(seeds) / "yard.navcache").string()).ok()) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const auto file = fuzz::ScratchDir() / "yard.navcache";
  fuzz::WriteFile(file, data, size);
  eng::NavMesh mesh;
  if (!mesh.Load(file.string(), Yard(), Tiles()).ok()) return 0;
  eng::NavPath path;
  mesh.FindPath({-15, 0, -15}, {15, 0, 15}, path);
  eng::NavHit hit;
  mesh.SamplePosition({3, 2, -7}, 5, hit);
  mesh.Raycast({-15, 0, 5}, {15, 0, -5}, hit);
  return 0;
}
