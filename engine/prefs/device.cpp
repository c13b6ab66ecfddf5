/*
 * Answers questions about the machine and keeps the install's id. Memory size is looked up afresh
 * on each call, going from the world's override to the environment variable to /proc/meminfo, and
 * the first usable answer wins. The device id instead comes from the preference store, and is
 * generated and saved only when no well-formed one is there.
 */
#include "engine/prefs/device.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

namespace eng {
namespace {

constexpr std::size_t kIdBytes = 16;

// A test's stand-in for the machine's memory, kept by its world.
struct MemoryOverride {
  explicit MemoryOverride(World&) {}
  std::optional<int> mb;
};

// A whole number of digits only (no sign, space or exponent) that fits an int.
std::optional<long long> ParseDigits(std::string_view text) {
  // Eighteen digits always fit a long long; callers check the int range themselves.
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a leading minus and stops quietly at the first non-digit, so both are
  // tested here: "12x" and "-5" give nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') {
    return std::nullopt;
  }
  return value;
}

std::optional<int> MemoryFromEnvironment() {
  const char* text = std::getenv("SF_DEVICE_MEMORY_MB");
  if (!text) return std::nullopt;
  const std::optional<long long> mb = ParseDigits(text);
  if (mb && *mb > 0 && *mb <= INT_MAX) return static_cast<int>(*mb);
  Log::Warning(std::string("SF_DEVICE_MEMORY_MB='") + text +
               "' is not a positive whole number of megabytes; using the real memory size");
  return std::nullopt;
}

std::optional<int> MemoryFromProc() {
  std::ifstream in("/proc/meminfo");
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return MemTotalMbFromMeminfo(text.str());
}

int RealMemoryMb() {
  if (const auto mb = MemoryFromEnvironment()) return *mb;
  if (const auto mb = MemoryFromProc()) return *mb;
  Log::Warning("cannot read MemTotal from /proc/meminfo; reporting 0 MB of memory");
  return 0;
}

bool IsDeviceId(std::string_view id) {
  if (id.size() != 2 * kIdBytes) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool FillRandom(std::array<unsigned char, kIdBytes>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what is already filled.
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    filled += static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::string> NewDeviceId() {
  std::array<unsigned char, kIdBytes> bytes{};
  if (!FillRandom(bytes)) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first, always two digits a byte: 0x0a becomes "0a". That keeps the id at the 32
    // characters IsDeviceId demands.
    id += kHex[b >> 4];
    id += kHex[b & 0xf];
  }
  return id;
}

}  // namespace

std::optional<int> MemTotalMbFromMeminfo(std::string_view meminfo) {
  constexpr std::string_view kLabel = "MemTotal:";
  std::size_t at = meminfo.find(kLabel);
  // The label counts only at the start of the text or right after a newline; a match inside
  // another line is passed over.
  while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') {
    at = meminfo.find(kLabel, at + 1);
  }
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = meminfo.substr(at + kLabel.size());
  rest = rest.substr(0, rest.find('\n'));
  const std::size_t digits = rest.find_first_not_of(' ');
  if (digits == std::string_view::npos) return std::nullopt;
  rest.remove_prefix(digits);
  const std::size_t unit = rest.find(' ');
  // The rest of the line must be exactly " kB", so another unit or trailing text is refused, not
  // misread.
  if (unit == std::string_view::npos || rest.substr(unit) != " kB") return std::nullopt;
  const std::optional<long long> kb = ParseDigits(rest.substr(0, unit));
  // The range is tested after the division, as the result is what must fit an int. For example,
  // 16315432 kB gives 15933 MB.
  if (!kb || *kb / 1024 > INT_MAX) return std::nullopt;
  return static_cast<int>(*kb / 1024);
}

int Device::SystemMemoryMb(const World& world) {
  const MemoryOverride* test = world.FindService<MemoryOverride>();
  // An override of 0 still counts, because the test is whether a value is present, not whether it
  // is nonzero.
  return test && test->mb ? *test->mb : RealMemoryMb();
}

void Device::OverrideSystemMemoryMb(World& world, std::optional<int> mb) {
  // Negative sizes become 0, while an empty optional passes through and ends the override.
  world.Service<MemoryOverride>().mb = mb ? std::optional<int>(std::max(*mb, 0)) : mb;
}

std::string Device::DeviceId(World& world) {
  // Two first uses at once must not both make an id.
  static std::mutex making;
  // Held from the lookup through the save, so a second caller waits and then finds the first one's
  // id. Being static, the mutex is shared by all worlds.
  std::lock_guard lock(making);
  PrefStore& store = Prefs::Store(world);
  std::string id = store.GetString(kDeviceIdKey);
  if (IsDeviceId(id)) return id;
  // A missing key is the normal first run and stays silent; only a malformed stored value earns
  // the warning.
  if (store.HasKey(kDeviceIdKey)) {
    Log::Warning("the stored device id is not 32 lowercase hex digits; making a new one");
  }
  const std::optional<std::string> made = NewDeviceId();
  if (!made) {
    Log::Error(std::string("cannot read the system's random source (") + std::strerror(errno) +
               "); the device id is empty for now");
    // Nothing has been stored at this point, so the next call tries again.
    return {};
  }
  store.SetString(kDeviceIdKey, *made);
  store.Save();
  return *made;
}

std::string Device::DeviceModel() { return "Desktop Linux"; }

std::string Device::OperatingSystem() {
  // If uname fails, the plain system name is returned, so the result is never empty.
  struct utsname name {};
  if (::uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

}  // namespace eng
