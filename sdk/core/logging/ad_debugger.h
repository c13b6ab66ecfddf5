#pragma once
// The ad code's logger: the package logger with the tag "Ads". Only errors are kept in builds
// without QUARLO_DEBUG; the other calls compile to nothing there.
#include <string_view>

#include "sdk/core/logging/debugger.h"

namespace quarlo {

class AdDebugger {
 public:
  static constexpr std::string_view DEBUG_TAG = "Ads";

  static void LogError(eng::World& world, std::string_view message) {
    Debugger::LogError(world, message, DEBUG_TAG);
  }

#ifdef QUARLO_DEBUG
  static void Log(eng::World& world, std::string_view message) {
    Debugger::LogInfo(world, message, DEBUG_TAG);
  }
  static void LogWarning(eng::World& world, std::string_view message) {
    Debugger::LogWarning(world, message, DEBUG_TAG);
  }
  static void LogSilly(eng::World& world, std::string_view message) {
    Debugger::LogSilly(world, message, DEBUG_TAG);
  }
#else
  static void Log(eng::World&, std::string_view) {}
  static void LogWarning(eng::World&, std::string_view) {}
  static void LogSilly(eng::World&, std::string_view) {}
#endif
};

}  // namespace quarlo
