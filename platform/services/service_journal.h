#pragma once
// What the local services were asked, one JSON object a line: "t" (game seconds), "service",
// "call", then the call's arguments in the order given. The file is buffered and flushed at every
// save of the preference store and when the journal closes, so a crash loses no line written
// before the last save. The latest lines are also kept in memory for tests.
//
// Writers pass tokens through MaskToken first; the journal itself never sees one in clear.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace eng {
class World;
}

namespace platform {

class ServiceJournal {
 public:
  static constexpr std::size_t kKeptLines = 4096;
  static constexpr std::string_view kFileName = "services.jsonl";

  // Flushes at every save of world's preference store.
  explicit ServiceJournal(eng::World& world);
  ~ServiceJournal();
  ServiceJournal(const ServiceJournal&) = delete;
  ServiceJournal& operator=(const ServiceJournal&) = delete;

  // Starts a new journal file at path (replacing what it held). False, with an error, when it
  // cannot be opened: lines are then kept in memory only.
  bool Open(const std::filesystem::path& path);
  void Close();
  const std::filesystem::path& path() const { return path_; }

  // args: an object whose members follow "t", "service" and "call" in their order.
  void Write(std::string_view service, std::string_view call,
             const nlohmann::ordered_json& args = nlohmann::ordered_json::object());
  void Flush();

  // Oldest first.
  std::deque<std::string> lines() const;
  // Lines of the whole run by "service.call", and analytics events by name.
  std::map<std::string, std::size_t> callCounts() const;
  std::map<std::string, std::size_t> eventCounts() const;
  std::size_t lineCount() const;

 private:
  mutable std::mutex lock_;
  std::filesystem::path path_;
  std::ofstream file_;
  std::deque<std::string> kept_;
  std::map<std::string, std::size_t> callCounts_;
  std::map<std::string, std::size_t> eventCounts_;
  const eng::World& world_;  // its game clock stamps the lines
  eng::Event<>& saved_;
  eng::EventToken savedToken_ = 0;
};

}  // namespace platform
