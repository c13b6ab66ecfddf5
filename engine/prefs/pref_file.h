#pragma once
// The SQLite side of the preference store: one connection on the preference file. It runs in WAL
// mode with synchronous FULL, and in exclusive locking mode, so the file stays locked while the
// store is open: a second copy of the game on the same save sees it as locked instead of
// interleaving its saves with ours.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefFile;

enum class PrefFileStatus {
  Ok,
  Locked,      // another connection holds the file: leave it alone
  Unreadable,  // opened, and not a database, damaged or without our table: move it aside
  Failed,      // anything else (cannot be opened, read-only, I/O errors, out of memory): leave it
               // alone
};

struct PrefFileOpen {
  std::unique_ptr<PrefFile> file;  // set when status is Ok
  PrefFileStatus status = PrefFileStatus::Failed;
  std::string error;
  std::string skipped;  // when rows could not be used: a line that says how many and why
};

class PrefFile {
 public:
  // Opens or creates path, takes its lock, checks the table and loads every usable row into
  // values (which it clears first).
  static PrefFileOpen Open(const std::filesystem::path& path, PrefMap& values);
  ~PrefFile();
  PrefFile(const PrefFile&) = delete;
  PrefFile& operator=(const PrefFile&) = delete;

  // One transaction: with clearAll, first every row but the reserved ones goes; then each key of
  // changed gets its value from values, or loses its row when values has none. On failure the
  // transaction is rolled back and error says why.
  bool Write(bool clearAll, const PrefKeySet& changed, const PrefMap& values, std::string& error);
  // Folds the write-ahead log into the file and truncates it. Without this, a log that killed
  // runs left behind keeps its largest size for good.
  bool Checkpoint(std::string& error);

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit PrefFile(sqlite3* db) : db_(db) {}
  int Configure();
  int CheckSchema();
  int Load(PrefMap& values, std::string& skipped);
  int Prepare();
  bool WriteOne(const std::string& key, const PrefValue* value);
  bool Exec(const char* sql);

  sqlite3* db_;
  std::filesystem::path path_;
  std::string detail_;  // the reason behind one of our own error codes
  Statement upsert_;
  Statement remove_;
  Statement clear_;
};

}  // namespace eng
