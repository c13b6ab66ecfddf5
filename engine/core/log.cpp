#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
LogCapture* g_capture = nullptr;
std::atomic<std::size_t> g_warnings{0};
std::atomic<std::size_t> g_errors{0};

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Warning) ++g_warnings;
  if (level == LogLevel::Error) ++g_errors;
  std::lock_guard lock(LogMutex());
  bool print = true;
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(text)});
    print = g_capture->echo_;
  }
  if (print) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

std::size_t Log::WarningCount() { return g_warnings.load(); }
std::size_t Log::ErrorCount() { return g_errors.load(); }
void Log::ResetCounts() {
  g_warnings = 0;
  g_errors = 0;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(LogMutex());
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  g_capture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t n = 0;
  for (const auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace eng
