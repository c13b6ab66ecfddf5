#pragma once
// The ad code's logger: the package logger with the tag "Ads". Only errors are kept in builds
// without QUARLO_DEBUG; the other calls compile to nothing there.
#include <string_view>

#include "sdk/core/logging/debugger.h"

namespace quarlo {

class AdDebugger {
 public:
  static constexpr std::string_view DEBUG_TAG = "Ads";

  static void LogError(std::string_view message) { Debugger::LogError(message, DEBUG_TAG); }

#ifdef QUARLO_DEBUG
  static void Log(std::string_view message) { Debugger::LogInfo(message, DEBUG_TAG); }
  static void LogWarning(std::string_view message) { Debugger::LogWarning(message, DEBUG_TAG); }
  static void LogSilly(std::string_view message) { Debugger::LogSilly(message, DEBUG_TAG); }
#else
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  static void LogSilly(std::string_view) {}
#endif
};

}  // namespace quarlo
