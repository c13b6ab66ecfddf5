/*
 * Records service calls as JSON lines in memory and, while a file is open, on disk. One mutex
 * guards the stream, the kept lines and the counts, and each reader returns a copy taken under it.
 * A save event of the preference store reaches Flush through the token held from construction to
 * destruction.
 */
#include "platform/services/service_journal.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace platform {

ServiceJournal::ServiceJournal(eng::World& world)
    : world_(world), saved_(eng::Prefs::Saved(world)) {
  savedToken_ = saved_.Add([this] { Flush(); });
}

ServiceJournal::~ServiceJournal() {
  // Unsubscribes before closing, because the callback captures this and must not run on a
  // destroyed journal. The save event itself has to outlive the journal.
  saved_.Remove(savedToken_);
  Close();
}

bool ServiceJournal::Open(const std::filesystem::path& path) {
  std::lock_guard guard(lock_);
  if (file_.is_open()) file_.close();
  file_.clear();
  // Cleared before the attempt, so after a failed open path() is empty rather than naming the
  // previous file.
  path_.clear();
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    eng::Log::Error("services: cannot write the journal " + path.string());
    file_.close();
    return false;
  }
  path_ = path;
  return true;
}

void ServiceJournal::Close() {
  std::lock_guard guard(lock_);
  if (file_.is_open()) file_.close();
}

void ServiceJournal::Write(std::string_view service, std::string_view call,
                           const nlohmann::ordered_json& args) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = static_cast<double>(world_.clock().time());
  line["service"] = service;
  line["call"] = call;
  if (args.is_object()) {
    // Arguments are assigned by key, so one named "t", "service" or "call" would replace the value
    // set above.
    for (auto it = args.begin(); it != args.end(); ++it) line[it.key()] = it.value();
  }
  // Replacement instead of an exception for text that is not UTF-8: a journal line must never
  // stop the game.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::lock_guard guard(lock_);
  ++callCounts_[std::string(service) + "." + std::string(call)];
  if (service == "analytics" && call == "log_event" && args.contains("name") &&
      args["name"].is_string()) {
    ++eventCounts_[args["name"].get<std::string>()];
  }
  if (file_.is_open()) file_ << text << '\n';
  // One line enters per call, so dropping one at 4096 holds the limit. The counts are not reduced
  // when a line drops out.
  if (kept_.size() == kKeptLines) kept_.pop_front();
  kept_.push_back(std::move(text));
}

void ServiceJournal::Flush() {
  std::lock_guard guard(lock_);
  if (file_.is_open()) file_.flush();
}

std::deque<std::string> ServiceJournal::lines() const {
  std::lock_guard guard(lock_);
  return kept_;
}

std::map<std::string, std::size_t> ServiceJournal::callCounts() const {
  std::lock_guard guard(lock_);
  return callCounts_;
}

std::map<std::string, std::size_t> ServiceJournal::eventCounts() const {
  std::lock_guard guard(lock_);
  return eventCounts_;
}

std::size_t ServiceJournal::lineCount() const {
  std::lock_guard guard(lock_);
  return kept_.size();
}

}  // namespace platform
