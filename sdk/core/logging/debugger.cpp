#include "sdk/core/logging/debugger.h"

#include <string>

#include "engine/core/application.h"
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

void Debugger::LogError(std::string_view message, Tag tag) {
  Write(ELogLevel::Error, message, tag);
}
void Debugger::LogWarning(std::string_view message, Tag tag) {
  Write(ELogLevel::Warning, message, tag);
}
void Debugger::LogInfo(std::string_view message, Tag tag) { Write(ELogLevel::Info, message, tag); }
void Debugger::LogSilly(std::string_view message, Tag tag) {
  Write(ELogLevel::Silly, message, tag);
}

ELogLevel Debugger::LogLevel() {
  if (!eng::Application::isPlaying()) return ELogLevel::Silly;
  if (ScriptableSetting<QuarloSetting>::IsExist()) {
    if (const QuarloSetting* setting = ScriptableSetting<QuarloSetting>::Instance()) {
      return setting->LogLevel();
    }
  }
  return ELogLevel::Info;
}

void Debugger::Write(ELogLevel level, std::string_view message, Tag tag) {
  if (LogLevel() < level) return;
  // Outside any world (tools, start-up) a line is made for the call.
  std::string own;
  eng::World* world = eng::World::CurrentOrNull();
  std::string& line = world ? world->Service<MessageBuffer>().line : own;
  line.clear();
  if (tag) {
    line += '[';
    line += *tag;
    line += "] ";
  }
  line += message;
  eng::Log::Write(EngineLevel(level), line);
}

}  // namespace quarlo
