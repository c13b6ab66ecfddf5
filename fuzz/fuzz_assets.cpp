// A settings asset file: indexed and loaded as the game loads its assets.
#include <cstdint>

#include "engine/core/log.h"
#include "engine/data/asset.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/layer_names.h"
#include "fuzz/fuzz_support.h"

// Runs once before the first input. The layers are loaded here and not per input because the data
// world is shared by the whole process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::DataWorld();
  eng::LoadLayers(fuzz::DataWorld().data(), fuzz::ProjectData());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const auto dir = fuzz::ScratchDir() / "data";
  fuzz::WriteFile(dir / "assets" / "fuzz.json", data, size);
  try {
    eng::Assets::SetDataDir(fuzz::DataWorld(), dir);
    // Each name has its own try, so one asset that throws does not keep the others from being
    // loaded.
    for (const std::string& name : eng::Assets::Names(fuzz::DataWorld())) {
      try {
        eng::Assets::Load(fuzz::DataWorld(), name, eng::Asset::StaticType());
      } catch (const eng::DataError&) {
      }
    }
  } catch (const eng::DataError&) {
  }
  // Reached after a caught DataError as well, because the next input uses the same world.
  eng::Assets::Reset(fuzz::DataWorld());
  return 0;
}
