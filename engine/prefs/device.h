#pragma once
// Facts about the machine that game code asks for: memory (it picks the first graphics tier),
// a per-install id (analytics' user id), the model and the operating system.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class World;

class Device {
 public:
  // MemTotal of /proc/meminfo in MB. SF_DEVICE_MEMORY_MB (a positive whole number) stands in for
  // it, so a run can try another tier; anything else in that variable is a warning and ignored.
  // A test override, kept by world, comes before both. 0, with a warning, when nothing can be
  // read.
  static int SystemMemoryMb(const World& world);
  // Nothing: back to the real value.
  static void OverrideSystemMemoryMb(World& world, std::optional<int> mb);

  // 32 lowercase hex digits from the system's random source, made on first use and kept in the
  // installed preference store under kDeviceIdKey (saved at once). Never a hardware id. A stored
  // value that is not such an id is replaced, with a warning.
  static std::string DeviceId(World& world);
  static constexpr std::string_view kDeviceIdKey = "sf.deviceId";

  static std::string DeviceModel();      // "Desktop Linux"
  static std::string OperatingSystem();  // the kernel's uname: "Linux 6.1.0-13-amd64 x86_64"
};

// MemTotal of a /proc/meminfo text, in MB (kB / 1024, rounded down); nothing when the line is
// missing or malformed.
std::optional<int> MemTotalMbFromMeminfo(std::string_view meminfo);

}  // namespace eng
