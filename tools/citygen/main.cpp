// citygen [--seed N] [--out DIR]: generates the city and writes DIR/city.json. Exit 0 on success,
// 1 when the city cannot be generated or written, 2 for a bad command line.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/citygen/city_generator.h"
#include "tools/citygen/city_writer.h"

namespace {

constexpr const char* kUsage =
    "usage: citygen [--seed N] [--out DIR]\n"
    "Generates the city from seed N (default: the checked-in city's) and writes DIR/city.json\n"
    "(default: the project's data/city).\n";

bool ParseSeed(const char* text, std::uint64_t& seed) {
  // strtoull on its own would skip leading blanks and take a sign, turning "-1" into
  // 18446744073709551615. Asking for a digit first refuses both, and empty text too.
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  // strtoull sets errno on overflow but never clears it, so a stale value would make a good number
  // look out of range.
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  // The end pointer must have reached the terminator: "12x" stops at the x and is refused. The
  // seed keeps its old value on every failure.
  if (errno != 0 || *end != '\0') return false;
  seed = v;
  return true;
}

// Through a temporary file and a rename, so an interrupted run never leaves half a city.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  // Returns false for a directory that already exists, so success is judged by ec, not by the
  // result.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot make " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Beside the target, so the rename stays within one directory.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a disk that fills up at the last moment shows in
    // the check below.
    out.close();
    if (!out) {
      error = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built before the removal, which overwrites ec.
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = citygen::kCitySeed;
  std::filesystem::path outDir = std::filesystem::path(SF_DEFAULT_DATA_DIR) / "city";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // A trailing "--seed" or "--out" without a value matches neither branch and ends as an
    // unexpected argument, with exit code 2.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      // The increment steps onto the value, so the message below prints the value, not the option.
      if (!ParseSeed(argv[++i], seed)) {
        std::fprintf(stderr, "citygen: --seed takes a whole number of 0 or more, not '%s'\n",
                     argv[i]);
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      outDir = argv[++i];
      continue;
    }
    std::fprintf(stderr, "citygen: unexpected argument '%s'\n%s", argv[i], kUsage);
    return 2;
  }

  game::CityData city;
  try {
    city = citygen::GenerateCity(seed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "citygen: seed %llu: %s\n", static_cast<unsigned long long>(seed),
                 e.what());
    return 1;
  }
  const std::filesystem::path file = outDir / "city.json";
  std::string error;
  if (!WriteFile(file, citygen::WriteCityJson(city), error)) {
    std::fprintf(stderr, "citygen: %s\n", error.c_str());
    return 1;
  }
  std::printf("citygen: seed %llu: %zu buildings, %zu zip points, %zu mission sites -> %s\n",
              static_cast<unsigned long long>(seed), city.buildings.size(), city.zipPoints.size(),
              city.missionSites.size(), file.string().c_str());
  return 0;
}
