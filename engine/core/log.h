#pragma once
// The engine log: plain, warning and error lines. Lines go to stderr unless a capture is active,
// and every line is counted so that a run can report how many warnings and errors it produced.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static std::size_t WarningCount();
  static std::size_t ErrorCount();
  static void ResetCounts();
};

// While alive, log lines are kept here instead of printed (for tests). Captures nest; the newest
// one receives the lines. Set echo to also print them.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  LogCapture* previous_;
  bool echo_;
};

}  // namespace eng
