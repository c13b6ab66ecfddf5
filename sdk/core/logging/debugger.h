#pragma once
// The package's levelled logger. Each call writes "[tag] message" (the message alone without a
// tag) to the engine log when the configured level allows it. The level is looked up at every
// call: the "QuarloSetting" asset's level in the caller's world, else Info. Main thread only.
#include <optional>
#include <string_view>

#include "sdk/core/logging/e_log_level.h"

namespace eng {
class World;
}

namespace quarlo {

class Debugger {
 public:
  using Tag = std::optional<std::string_view>;

  static void LogError(eng::World& world, std::string_view message, Tag tag = std::nullopt);
  static void LogWarning(eng::World& world, std::string_view message, Tag tag = std::nullopt);
  static void LogInfo(eng::World& world, std::string_view message, Tag tag = std::nullopt);
  static void LogSilly(eng::World& world, std::string_view message, Tag tag = std::nullopt);

  // The level the world's next call will be judged by.
  static ELogLevel LogLevel(const eng::World& world);

 private:
  static void Write(eng::World& world, ELogLevel level, std::string_view message, Tag tag);
};

}  // namespace quarlo
