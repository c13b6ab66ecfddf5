#pragma once
// The package's levelled logger. Each call writes "[tag] message" (the message alone without a
// tag) to the engine log when the configured level allows it. The level is looked up at every
// call: Silly while no game is running, else the "QuarloSetting" asset's level, else Info.
// Main thread only.
#include <optional>
#include <string_view>

#include "sdk/core/logging/e_log_level.h"

namespace quarlo {

class Debugger {
 public:
  using Tag = std::optional<std::string_view>;

  static void LogError(std::string_view message, Tag tag = std::nullopt);
  static void LogWarning(std::string_view message, Tag tag = std::nullopt);
  static void LogInfo(std::string_view message, Tag tag = std::nullopt);
  static void LogSilly(std::string_view message, Tag tag = std::nullopt);

  // The level the next call will be judged by.
  static ELogLevel LogLevel();

 private:
  static void Write(ELogLevel level, std::string_view message, Tag tag);
};

}  // namespace quarlo
