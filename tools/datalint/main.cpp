// datalint [--data-dir DIR]: loads everything the game loads (settings assets, templates, scenes,
// physics settings, key bindings, the city) with the game's own loaders and prints each fault as
// one line. Exit 0 when the data is clean, 1 when it is not, 2 for
// a bad command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/data_check.h"
#include "engine/core/log.h"

namespace {

constexpr const char* kUsage =
    "usage: datalint [--data-dir DIR]\n"
    "Checks every file the game loads under DIR (default: the project's data).\n";

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = SF_DEFAULT_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      dataDir = argv[++i];
      continue;
    }
    std::fprintf(stderr, "datalint: unexpected argument '%s'\n%s", argv[i], kUsage);
    return 2;
  }
  const eng::LogTally tally;
  const eng::LintResult result = app::CheckGameData(dataDir);
  for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
  std::printf("datalint: %zu assets, %zu templates, %zu scenes: %zu error%s\n", result.assets,
              result.templates, result.scenes, result.errors.size(),
              result.errors.size() == 1 ? "" : "s");
  // Errors the engine logged meanwhile (a type registered twice, a bad layer) are faults too.
  const std::size_t logged = tally.errors();
  if (logged != 0) std::printf("datalint: %zu error lines were logged while loading\n", logged);
  return result.errors.empty() && logged == 0 ? 0 : 1;
}
