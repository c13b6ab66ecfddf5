/*
 * Filters, formats and forwards log lines. The public logging calls differ in nothing but the
 * level they hand to Write, which compares it with the level found for the world, builds the line
 * in that world's shared buffer and passes it to the engine log.
 */
#include "sdk/core/logging/debugger.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/settings/quarlo_setting.h"

namespace quarlo {
namespace {

// One buffer for every line of a world, so logging does not allocate once it has grown.
struct MessageBuffer {
  explicit MessageBuffer(eng::World&) {}
  std::string line;
};

// Silly is passed on as Info, so the two look alike in the engine log.
eng::LogLevel EngineLevel(ELogLevel level) {
  switch (level) {
    case ELogLevel::Error:
      return eng::LogLevel::Error;
    case ELogLevel::Warning:
      return eng::LogLevel::Warning;
    case ELogLevel::Info:
    case ELogLevel::Silly:
      break;
  }
  return eng::LogLevel::Info;
}

}  // namespace

void Debugger::LogError(eng::World& world, std::string_view message, Tag tag) {
  Write(world, ELogLevel::Error, message, tag);
}
void Debugger::LogWarning(eng::World& world, std::string_view message, Tag tag) {
  Write(world, ELogLevel::Warning, message, tag);
}
void Debugger::LogInfo(eng::World& world, std::string_view message, Tag tag) {
  Write(world, ELogLevel::Info, message, tag);
}
void Debugger::LogSilly(eng::World& world, std::string_view message, Tag tag) {
  Write(world, ELogLevel::Silly, message, tag);
}

ELogLevel Debugger::LogLevel(const eng::World& world) {
  // A missing asset and a null instance both end at the Info default below.
  if (ScriptableSetting<QuarloSetting>::IsExist(world)) {
    if (const QuarloSetting* setting = ScriptableSetting<QuarloSetting>::Instance(world)) {
      return setting->LogLevel();
    }
  }
  return ELogLevel::Info;
}

void Debugger::Write(eng::World& world, ELogLevel level, std::string_view message, Tag tag) {
  // Larger numbers are chattier: with Info (2) configured, Silly (3) returns here while Error (0)
  // goes on. Refused lines never touch the buffer.
  if (LogLevel(world) < level) return;
  std::string& line = world.Service<MessageBuffer>().line;
  line.clear();
  // Tests for presence, not content: an empty tag still prints "[] ".
  if (tag) {
    line += '[';
    line += *tag;
    line += "] ";
  }
  line += message;
  eng::Log::Write(EngineLevel(level), line);
}

}  // namespace quarlo
