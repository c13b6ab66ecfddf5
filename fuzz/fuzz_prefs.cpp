// The preference store's file: opened (moved aside when it is no store), read, written and saved.
// SF_FUZZ_WRITE_SEEDS=DIR writes a sound store with a few rows there as a seed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "fuzz/fuzz_support.h"

namespace {

// The reads come first, so they meet whatever rows the input file held before the writes change
// them.
void Play(eng::PrefStore& store) {
  store.GetInt("Cash", 0);
  store.GetFloat("ResScale", 1);
  store.GetString("Name", "");
  store.SetInt("Cash", store.GetInt("Cash", 0) + 1);
  store.SetString("Name", "fuzz");
  store.DeleteKey("ResScale");
  store.Save();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("SF_FUZZ_WRITE_SEEDS")) {
    const auto dir = fuzz::ScratchDir() / "seed";
    {
      // The inner block destroys the store before its file is copied below, so the copy is taken
      // from a store no longer in use.
      auto store = eng::PrefStore::Open(dir);
      store->SetInt("Cash", 500);
      store->SetFloat("ResScale", 0.75f);
      store->SetString("Name", "seed");
      if (!store->Save()) std::abort();
    }
    std::filesystem::create_directories(seeds);
    std::filesystem::copy_file(dir / std::string(eng::PrefStore::kFileName),
                               std::filesystem::path(seeds) / "store.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const auto dir = fuzz::ScratchDir() / "save";
  std::error_code ec;
  // Clears the whole directory and not just the store file, so nothing an earlier input left
  // beside it carries over. With the error code a failed removal does not throw.
  std::filesystem::remove_all(dir, ec);
  fuzz::WriteFile(dir / std::string(eng::PrefStore::kFileName), data, size);
  {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir);
    // The store is destroyed at the end of this block, so closing it is part of each run.
    Play(*store);
  }
  return 0;
}
