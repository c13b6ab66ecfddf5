#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  bool dev = false;
  bool printFps = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;       // stop after this much real time
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;
  std::filesystem::path dataDir;
  std::optional<std::string> scene;  // start in this scene of the build list (a developer aid)
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> report;
  std::optional<std::filesystem::path> services;  // how the phone's services behave
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::int64_t> screenshotFrame;
  std::optional<std::filesystem::path> record;  // raw pictures of every frame from screenshotFrame
  int width = 1280;
  int height = 720;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

// Parses argv (without the program name). Defaults: the save directory from XDG_DATA_HOME (else
// ~/.local/share)/skitterfall, the data directory from the build.
ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
std::filesystem::path DefaultSaveDir();

}  // namespace app
