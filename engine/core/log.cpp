#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// Where lines go. The process has one stderr, and the log is written from code that has no world
// to hand (loaders, the data readers, threads), so the route is one for the process: the newest
// capture and the live tallies, each added and taken away by its own object's lifetime.
struct Route {
  std::mutex mutex;
  LogCapture* capture = nullptr;
  LogTally* tallies = nullptr;
};

Route& TheRoute() {
  static Route route;
  return route;
}

// Takes item out of the chain that starts at head, wherever it stands in it, so that an object
// that ends out of order leaves no dangling link behind.
template <typename T>
void Unlink(T*& head, T* item, T* T::*previous) {
  for (T** link = &head; *link; link = &((*link)->*previous)) {
    if (*link == item) {
      *link = item->*previous;
      return;
    }
  }
}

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
  Route& route = TheRoute();
  std::lock_guard lock(route.mutex);
  for (LogTally* tally = route.tallies; tally; tally = tally->previous_) {
    if (level == LogLevel::Warning) ++tally->warnings_;
    if (level == LogLevel::Error) ++tally->errors_;
  }
  bool print = true;
  if (route.capture) {
    route.capture->lines_.push_back({level, std::string(text)});
    print = route.capture->echo_;
  }
  if (print) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

LogTally::LogTally() {
  Route& route = TheRoute();
  std::lock_guard lock(route.mutex);
  previous_ = route.tallies;
  route.tallies = this;
}

LogTally::~LogTally() {
  Route& route = TheRoute();
  std::lock_guard lock(route.mutex);
  Unlink(route.tallies, this, &LogTally::previous_);
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  Route& route = TheRoute();
  std::lock_guard lock(route.mutex);
  previous_ = route.capture;
  route.capture = this;
}

LogCapture::~LogCapture() {
  Route& route = TheRoute();
  std::lock_guard lock(route.mutex);
  Unlink(route.capture, this, &LogCapture::previous_);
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
