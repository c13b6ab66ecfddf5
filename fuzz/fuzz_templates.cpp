// An object template file: indexed and built into a scratch world, as the game instantiates it.
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::DataWorld();
  // Layers and assets come from the project once per process; each input replaces only the
  // templates directory.
  eng::LoadLayers(fuzz::DataWorld().data(), fuzz::ProjectData());
  eng::Assets::SetDataDir(fuzz::DataWorld(), fuzz::ProjectData());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const auto dir = fuzz::ScratchDir() / "data";
  fuzz::WriteFile(dir / "templates" / "Fuzz.json", data, size);
  try {
    eng::Templates::SetDataDir(fuzz::DataWorld(), dir);
    for (const std::string& name : eng::Templates::Names(fuzz::DataWorld())) {
      try {
        // Every template gets a fresh world that shares the loaded data, so objects built from one
        // cannot meet those of the next, and a throw halfway destroys the partly built world.
        eng::World scratch(fuzz::DataWorld().sharedData());
        eng::Templates::BuildUnawakened(scratch, name);
      } catch (const eng::DataError&) {
      }
    }
  } catch (const eng::DataError&) {
  }
  // Runs after failures too, since the data world outlives the input.
  eng::Templates::Reset(fuzz::DataWorld());
  return 0;
}
