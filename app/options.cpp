/*
 * Turns the command line into Options and supplies the help text and the default directories.
 * ParseOptions fills in the defaults, then looks each argument up in two tables: one points flag
 * names at their bools, the other pairs names with setters that check a value and store it. Both
 * tables refer into the local result, so they are of use only during the call. The first bad
 * argument ends the parse with error set, and the options may then be partly filled.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#ifndef SF_DEFAULT_DATA_DIR
// Used when the build defines no directory; being relative, it is looked up from the working
// directory.
#define SF_DEFAULT_DATA_DIR "data"
#endif

namespace app {
namespace {

// The whole text must be one number that fits T. from_chars skips no spaces and takes no plus
// sign, so " 5" and "+5" fail, and so does "-1" for an unsigned T such as the seed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while in "1x2x3" the second half "2x3"
// is not a number and fails. w and h may already be overwritten when this returns false, so they
// count only on success.
bool ParseResolution(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 &&
         h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

std::filesystem::path DefaultSaveDir() {
  // Only an absolute path is taken; a relative one would make the save move with the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "skitterfall";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "skitterfall";
  }
  // With neither variable usable, the save goes under the working directory.
  return std::filesystem::path(".skitterfall");
}

std::string UsageText() {
  return R"(Usage: skitterfall [options]

  --help                 show this text and exit
  --version              print the version and exit
  --headless             run without a window
  --frames N             stop after N frames
  --seconds S            stop after S seconds of real time (it runs on while paused)
  --seed N               seed of the game's random generator (default 1)
  --save-dir DIR         where the save lives (default $XDG_DATA_HOME/skitterfall,
                         else ~/.local/share/skitterfall)
  --data-dir DIR         the game's data directory
  --scene NAME           start in this scene of data/scenes/build.json instead of the
                         loading scene (developers; "playground" shows the engine's parts)
  --script FILE          scripted input (format in README.md)
  --report FILE          write a JSON summary of the run at exit
  --services FILE        how the phone's local services behave (format in README.md)
  --screenshot FILE      save a PNG of the window (after --screenshot-frame, default 60);
                         with --headless it is drawn offscreen, and a run with no --frames
                         or --seconds ends after it
  --screenshot-frame N   the frame after which the screenshot is taken
  --record FILE          append the picture of every frame from --screenshot-frame on to
                         FILE as raw RGBA rows, top row first (tools/cliprec makes clips
                         of it); needs --frames or --seconds
  --resolution WxH       window size (default 1280x720)
  --fullscreen           fullscreen window
  --print-fps            print frames per second once a second
  --dev                  developer keys and tools
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  o.saveDir = DefaultSaveDir();
  o.dataDir = SF_DEFAULT_DATA_DIR;

  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, bool*> flags = {
      {"--help", &o.help},         {"-h", &o.help},   {"--version", &o.version},
      {"--headless", &o.headless}, {"--dev", &o.dev}, {"--fullscreen", &o.fullscreen},
      {"--print-fps", &o.printFps}};
  const std::map<std::string, Setter> valued = {
      {"--frames",
       [&](const std::string& v) {
         // Parsed into a local first, so the option stays unset unless the value is accepted. The
         // comma expression then stores it and yields true.
         std::int64_t n = 0;
         return ParseNumber(v, n) && n > 0 && (o.frames = n, true);
       }},
      {"--seconds",
       [&](const std::string& v) {
         double s = 0;
         // from_chars also reads "nan" and "inf"; the first fails s > 0 and the second fails the
         // upper bound.
         return ParseNumber(v, s) && s > 0 && s < 1e7 && (o.seconds = s, true);
       }},
      {"--seed", [&](const std::string& v) { return ParseNumber(v, o.seed); }},
      {"--save-dir", [&](const std::string& v) { return !v.empty() && (o.saveDir = v, true); }},
      {"--data-dir", [&](const std::string& v) { return !v.empty() && (o.dataDir = v, true); }},
      {"--script", [&](const std::string& v) { return !v.empty() && (o.script = v, true); }},
      {"--scene", [&](const std::string& v) { return !v.empty() && (o.scene = v, true); }},
      {"--report", [&](const std::string& v) { return !v.empty() && (o.report = v, true); }},
      {"--services", [&](const std::string& v) { return !v.empty() && (o.services = v, true); }},
      {"--screenshot",
       [&](const std::string& v) { return !v.empty() && (o.screenshot = v, true); }},
      {"--record", [&](const std::string& v) { return !v.empty() && (o.record = v, true); }},
      {"--screenshot-frame",
       [&](const std::string& v) {
         std::int64_t n = 0;
         // Zero is allowed here, unlike for --frames, where a run of no frames is refused.
         return ParseNumber(v, n) && n >= 0 && (o.screenshotFrame = n, true);
       }},
      {"--resolution", [&](const std::string& v) { return ParseResolution(v, o.width, o.height); }},
  };

  // Arguments are taken from left to right, so when an option is repeated the last one wins.
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // "--seed=5" becomes the name "--seed" and the value "5". Only the first '=' splits, so a path
    // may contain more of them. Names with a single dash are not split.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // A flag written with a value, such as "--dev=1", is not taken here; it isn't in the other
    // table either, so it ends as an unknown option.
    if (auto f = flags.find(name); f != flags.end() && !inlineValue) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(name);
    if (v == valued.end()) {
      result.error = "unknown option '" + args[i] + "' (see --help)";
      return result;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Steps over the value so that the loop doesn't read it as an option. It is taken as it
      // stands, even when it begins with dashes.
      value = args[++i];
    } else {
      result.error = "option " + name + " needs a value";
      return result;
    }
    // The setter both checks and stores. An empty value, as in "--report=", gets this far and is
    // refused by the setter.
    if (!v->second(value)) {
      result.error = "bad value '" + value + "' for " + name;
      return result;
    }
  }
  // Checked after the loop because the limit may come after --record on the command line.
  if (o.record && !o.frames && !o.seconds) result.error = "--record needs --frames or --seconds";
  return result;
}

}  // namespace app
