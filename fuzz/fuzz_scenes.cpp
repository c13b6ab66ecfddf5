// A scene file: built into a scratch world with the project's templates and assets, as a scene
// load builds it.
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/json_scenes.h"
#include "engine/data/layer_names.h"
#include "engine/data/templates.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::DataWorld();
  eng::LoadLayers(fuzz::DataWorld().data(), fuzz::ProjectData());
  eng::Assets::SetDataDir(fuzz::DataWorld(), fuzz::ProjectData());
  eng::Templates::SetDataDir(fuzz::DataWorld(), fuzz::ProjectData());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const auto file = fuzz::ScratchDir() / "scene.json";
  fuzz::WriteFile(file, data, size);
  try {
    eng::World scratch(fuzz::DataWorld().sharedData());
    eng::BuildJsonScene(scratch, scratch.activeScene(), file);
  } catch (const eng::DataError&) {
  }
  return 0;
}
