#pragma once
// The engine log: plain, warning and error lines. Lines go to stderr unless a capture is active.
// Whoever owns a run counts its warnings and errors with a LogTally of its own; the log keeps no
// counts.
#include <atomic>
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
};

// While alive, counts the warning and error lines written, captured or not (a run's report, a
// lint's verdict). Tallies nest; every live one counts.
class LogTally {
 public:
  LogTally();
  ~LogTally();
  LogTally(const LogTally&) = delete;
  LogTally& operator=(const LogTally&) = delete;

  std::size_t warnings() const { return warnings_.load(); }
  std::size_t errors() const { return errors_.load(); }

 private:
  friend class Log;
  std::atomic<std::size_t> warnings_{0};
  std::atomic<std::size_t> errors_{0};
  LogTally* previous_ = nullptr;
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
  LogCapture* previous_ = nullptr;
  bool echo_;
};

}  // namespace eng
