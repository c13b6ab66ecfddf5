// soak: runs the game headless on a seeded stream of random input and fails on any sanitizer
// report, any error line of the game's own, a non-zero exit, or memory that grows past a bound
// once the game has settled. Built with the sanitizers, the program it runs reports what they
// find; the figures of the run go to stdout either way.
//
//   soak --program FILE --data-dir DIR --work-dir DIR [--seed N] [--seconds S] [--scene NAME]
//        [--start S] [--max-growth-mb M]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/common/spawn_logged.h"
#include "tools/soak/random_script.h"
#include "tools/soak/soak_checks.h"

namespace {

namespace fs = std::filesystem;

// Of the run's length in game time. Seeded runs of the city and the arena play about two fifths
// of it (menus, adverts, focus and the wheels' slow motion take the rest).
constexpr double kLeastPlayed = 0.3;

struct Options {
  fs::path program;
  fs::path dataDir;
  fs::path workDir;
  std::uint64_t seed = 1;
  double seconds = 30;
  std::optional<std::string> scene;
  double start = 0.5;
  double maxGrowthMb = 48;
};

bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end != text.c_str() && *end == '\0' && out >= 0;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    const std::string value = argv[++i];
    double number = 0;
    const bool numeric = ParseNumber(value, number);
    if (flag == "--program") {
      o.program = value;
    } else if (flag == "--data-dir") {
      o.dataDir = value;
    } else if (flag == "--work-dir") {
      o.workDir = value;
    } else if (flag == "--scene") {
      o.scene = value;
    } else if (flag == "--seed" && numeric && number < 0x1p63 && number == std::floor(number)) {
      o.seed = static_cast<std::uint64_t>(number);
    } else if (flag == "--seconds" && numeric && number > 1) {
      o.seconds = number;
    } else if (flag == "--start" && numeric) {
      o.start = number;
    } else if (flag == "--max-growth-mb" && numeric) {
      o.maxGrowthMb = number;
    } else {
      error = "bad flag or value: " + flag + " " + value;
      return std::nullopt;
    }
  }
  if (o.program.empty() || o.dataDir.empty() || o.workDir.empty()) {
    error = "--program, --data-dir and --work-dir are required";
    return std::nullopt;
  }
  return o;
}

// Adds name=value to a sanitizer's options unless the caller set that option already.
void DefaultOption(const char* variable, const std::string& name, const std::string& value) {
  const char* current = std::getenv(variable);
  std::string options = current ? current : "";
  if (options.find(name + "=") != std::string::npos) return;
  options += (options.empty() ? "" : ":") + name + "=" + value;
  setenv(variable, options.c_str(), 1);
}

std::int64_t ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::atoll(line.c_str() + 6);
  }
  return -1;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> parsed = Parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 2;
  }
  const Options& opt = *parsed;
  std::error_code ec;
  fs::remove_all(opt.workDir / "save", ec);
  fs::create_directories(opt.workDir / "save");
  const fs::path scriptFile = opt.workDir / "input.txt";
  const fs::path reportFile = opt.workDir / "report.json";
  const fs::path logFile = opt.workDir / "log.txt";
  fs::remove(reportFile, ec);
  const std::string script = soak::RandomScript({opt.seed, opt.start, opt.seconds});
  std::ofstream(scriptFile, std::ios::binary) << script;

  // The quarantine holds freed blocks to catch late uses; a small one fills early in the run, so
  // that its filling does not read as growth.
  DefaultOption("ASAN_OPTIONS", "quarantine_size_mb", "16");
  DefaultOption("ASAN_OPTIONS", "detect_leaks", "1");
  DefaultOption("UBSAN_OPTIONS", "print_stacktrace", "1");
  DefaultOption("UBSAN_OPTIONS", "halt_on_error", "1");
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  std::vector<std::string> args = {opt.program.string(),
                                   "--headless",
                                   "--data-dir",
                                   opt.dataDir.string(),
                                   "--save-dir",
                                   (opt.workDir / "save").string(),
                                   "--seed",
                                   std::to_string(opt.seed),
                                   "--seconds",
                                   std::to_string(opt.seconds),
                                   "--script",
                                   scriptFile.string(),
                                   "--report",
                                   reportFile.string()};
  if (opt.scene) {
    args.push_back("--scene");
    args.push_back(*opt.scene);
  }
  const auto began = std::chrono::steady_clock::now();
  std::string spawnError;
  const pid_t pid = tools::SpawnLogged(args, logFile, spawnError);
  if (pid < 0) {
    std::fprintf(stderr, "soak: %s\n", spawnError.c_str());
    return 2;
  }

  std::vector<std::int64_t> samples;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      std::fprintf(stderr, "soak: lost the program: %s\n", std::strerror(errno));
      return 2;
    }
    if (const std::int64_t kb = ResidentKb(pid); kb > 0) samples.push_back(kb);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::vector<std::string> faults;
  if (!WIFEXITED(status)) {
    faults.push_back("the program died of signal " + std::to_string(WTERMSIG(status)));
  } else if (WEXITSTATUS(status) != 0) {
    faults.push_back("the program exited with status " + std::to_string(WEXITSTATUS(status)));
  }
  for (std::string& line : soak::FaultLines(ReadText(logFile))) faults.push_back(std::move(line));

  const nlohmann::json report = nlohmann::json::parse(ReadText(reportFile), nullptr, false);
  const bool haveReport = report.is_object();
  if (!haveReport) faults.push_back("no report from the program");

  // Menus and panels stop game time, and slow motion stretches it, but a run whose game stood
  // still for most of its input has soaked a paused screen.
  const double played = haveReport ? report.value("gameSeconds", 0.0) : 0.0;
  if (haveReport && played < opt.seconds * kLeastPlayed) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "the game stood still: it played %.1f of its %.0f s (less than %.0f%%)", played,
                  opt.seconds, kLeastPlayed * 100);
    faults.push_back(line);
  }

  soak::MemoryFigures memory;
  const bool measured = soak::Figures(samples, memory);
  const double growthMb = static_cast<double>(memory.growthKb()) / 1024.0;
  if (measured && growthMb > opt.maxGrowthMb) {
    char line[128];
    std::snprintf(line, sizeof line, "memory grew %.1f MB after settling (bound %.0f MB)", growthMb,
                  opt.maxGrowthMb);
    faults.push_back(line);
  }

  std::printf("soak: seed %llu, %s: %lld frames, %.1f game s in %.1f s real\n",
              static_cast<unsigned long long>(opt.seed), opt.scene ? opt.scene->c_str() : "city",
              haveReport ? report.value("frames", 0LL) : 0LL, played, wall);
  if (measured) {
    std::printf(
        "soak: memory settled %.1f MB, end %.1f MB (%+.1f MB, bound %.0f MB), "
        "peak %.1f MB\n",
        static_cast<double>(memory.settledKb) / 1024.0, static_cast<double>(memory.endKb) / 1024.0,
        growthMb, opt.maxGrowthMb, static_cast<double>(memory.peakKb) / 1024.0);
  } else {
    std::printf("soak: run too short to judge memory (%zu samples)\n", samples.size());
  }
  std::printf("soak: script %s, log %s\n", scriptFile.c_str(), logFile.c_str());
  for (const std::string& f : faults) std::printf("soak: FAIL: %s\n", f.c_str());
  if (faults.empty()) std::printf("soak: ok\n");
  return faults.empty() ? 0 : 1;
}
