#include "engine/prefs/pref_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace eng {
namespace {

// Long enough for a copy of the game that is just quitting to let go, short enough not to stall
// a start or a save for long.
constexpr int kBusyTimeoutMs = 250;

// Our own codes, for what SQLite itself does not call an error: a database that reads but is not
// a sound preference store, and a journal mode that cannot be set.
constexpr int kNotAStore = -1;
constexpr int kNoWal = -2;

// Only a file that SQLite opened and read, and found not to be a database or damaged, is
// unreadable. A file that cannot be opened at all (another user's, read-only, a directory or a
// symlink loop in its place) or fails with an I/O error may be a sound save: it is left alone.
PrefFileStatus Classify(int rc) {
  if (rc == kNotAStore) return PrefFileStatus::Unreadable;
  if (rc < 0) return PrefFileStatus::Failed;
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefFileStatus::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return PrefFileStatus::Unreadable;
    default:
      return PrefFileStatus::Failed;
  }
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

// A row's value as its type column says, or a reason why it cannot be used.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* row, std::string_view type, std::string& why) {
  const int kind = sqlite3_column_type(row, 2);
  if (type == "int") {
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (kind == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    why = "an int row whose value is not a 32-bit integer";
  } else if (type == "float") {
    // SQLite stores a NaN as NULL, so NULL is how a saved NaN comes back.
    if (kind == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    const double v = sqlite3_column_double(row, 2);
    if ((kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) &&
        !(std::isfinite(v) && std::fabs(v) > FLT_MAX)) {
      return static_cast<float>(v);
    }
    why = "a float row whose value is not a number in float range";
  } else if (type == "string") {
    if (kind == SQLITE_TEXT) return std::string(ColumnText(row, 2));
    why = "a string row whose value is not text";
  } else {
    why = "unknown type '" + std::string(type) + "'";
  }
  return std::nullopt;
}

// SQLite's message, with the code's own text when the message says more than it.
std::string ErrorText(sqlite3* db, int rc) {
  const std::string code = sqlite3_errstr(rc);
  const std::string message = sqlite3_errmsg(db);
  return message == code ? message : code + ": " + message;
}

// SQLite says only "unable to open database file"; the file system says why ("Is a directory",
// "Permission denied", "Too many levels of symbolic links"). Empty when it sees nothing wrong.
std::string WhyUnopenable(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

// Reads the first column of the one-row answer of a pragma.
int PragmaText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
      out = ColumnText(raw, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(raw);
  return rc;
}

}  // namespace

void PrefFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefFileOpen PrefFile::Open(const std::filesystem::path& path, PrefMap& values) {
  values.clear();
  PrefFileOpen out;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (!db) {
    out.error = "out of memory opening the database";
    return out;
  }
  // Until the file proves sound, closing must not checkpoint: that would fold a broken file's
  // -wal into it or delete it, and the copy moved aside would no longer be what was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::unique_ptr<PrefFile> file(new PrefFile(db));
  file->path_ = path;
  if (rc == SQLITE_OK) rc = file->Configure();
  if (rc == SQLITE_OK) rc = file->CheckSchema();
  if (rc == SQLITE_OK) rc = file->Load(values, out.skipped);
  if (rc == SQLITE_OK && !file->Exec("COMMIT")) rc = sqlite3_extended_errcode(db);
  if (rc == SQLITE_OK) rc = file->Prepare();
  if (rc != SQLITE_OK) {
    out.status = Classify(rc);
    out.error = rc < 0 ? file->detail_ : ErrorText(db, rc);
    if (rc > 0 && (rc & 0xff) == SQLITE_CANTOPEN) {
      if (const std::string why = WhyUnopenable(path); !why.empty()) out.error += ": " + why;
    }
    values.clear();
    return out;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out.status = PrefFileStatus::Ok;
  out.file = std::move(file);
  return out;
}

PrefFile::~PrefFile() {
  upsert_.reset();
  remove_.reset();
  clear_.reset();
  sqlite3_close(db_);
}

// The lock is taken by the first transaction, which stays open until the rows are loaded.
int PrefFile::Configure() {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  std::string mode;
  int rc = PragmaText(db_, "PRAGMA locking_mode=EXCLUSIVE", mode);
  if (rc == SQLITE_OK) rc = PragmaText(db_, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK && mode != "wal") {
    detail_ = "the database refuses WAL mode (journal mode '" + mode + "')";
    return kNoWal;
  }
  if (rc == SQLITE_OK && !Exec("PRAGMA synchronous=FULL")) rc = sqlite3_extended_errcode(db_);
  if (rc == SQLITE_OK && !Exec("BEGIN IMMEDIATE")) rc = sqlite3_extended_errcode(db_);
  return rc;
}

// An empty database becomes a store; one with other contents must already hold our table, with
// the key as its only primary key (the saves replace rows by key).
int PrefFile::CheckSchema() {
  std::string objects;
  int rc = PragmaText(db_, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return rc;
  if (objects == "0") {
    return Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
               ? SQLITE_OK
               : sqlite3_extended_errcode(db_);
  }
  sqlite3_stmt* raw = nullptr;
  rc =
      sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr);
  Statement info(raw);
  if (rc != SQLITE_OK) return rc;
  bool key = false, type = false, value = false, otherKey = false;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const std::string_view name = ColumnText(raw, 0);
    const bool primary = sqlite3_column_int(raw, 1) != 0;
    key = key || (name == "key" && primary);
    type = type || name == "type";
    value = value || name == "value";
    otherKey = otherKey || (primary && name != "key");
  }
  if (rc != SQLITE_DONE) return rc;
  if (!key || !type || !value || otherKey) {
    detail_ = "the database has no table prefs(key TEXT PRIMARY KEY, type, value)";
    return kNotAStore;
  }
  std::string check;
  rc = PragmaText(db_, "PRAGMA quick_check(1)", check);
  if (rc == SQLITE_OK && check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');
    detail_ = "the database is damaged: " + check;
    return kNotAStore;
  }
  return rc;
}

int PrefFile::Load(PrefMap& values, std::string& skipped) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  Statement rows(raw);
  if (rc != SQLITE_OK) return rc;
  int bad = 0;
  std::string firstBad;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string why;
    std::optional<PrefValue> value;
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
      why = "a key that is not text";
    } else {
      value = DecodeValue(raw, ColumnText(raw, 1), why);
    }
    if (value) {
      values.insert_or_assign(std::string(ColumnText(raw, 0)), std::move(*value));
    } else if (bad++ == 0) {
      firstBad = "'" + std::string(ColumnText(raw, 0)) + "': " + why;
    }
  }
  if (rc != SQLITE_DONE) return rc;
  if (bad > 0) {
    skipped = "prefs: skipped " + std::to_string(bad) + " unusable row(s) of " + path_.string() +
              ", the first " + firstBad + "; they stay in the file until replaced or cleared";
  }
  return SQLITE_OK;
}

int PrefFile::Prepare() {
  const auto prepare = [this](const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
  };
  int rc = prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert_);
  if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs WHERE key = ?1", remove_);
  if (rc == SQLITE_OK) {
    rc = prepare("DELETE FROM prefs WHERE typeof(key) <> 'text' OR substr(key, 1, ?1) <> ?2",
                 clear_);
  }
  return rc;
}

bool PrefFile::Write(bool clearAll, const PrefKeySet& changed, const PrefMap& values,
                     std::string& error) {
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && clearAll) {
    sqlite3_bind_int(clear_.get(), 1, static_cast<int>(kReservedPrefKeyPrefix.size()));
    sqlite3_bind_text64(clear_.get(), 2, kReservedPrefKeyPrefix.data(),
                        kReservedPrefKeyPrefix.size(), SQLITE_STATIC, SQLITE_UTF8);
    ok = sqlite3_step(clear_.get()) == SQLITE_DONE;
    sqlite3_reset(clear_.get());
    sqlite3_clear_bindings(clear_.get());
  }
  for (auto key = changed.begin(); ok && key != changed.end(); ++key) {
    const auto found = values.find(*key);
    ok = WriteOne(*key, found == values.end() ? nullptr : &found->second);
  }
  ok = ok && Exec("COMMIT");
  if (ok) return true;
  error = ErrorText(db_, sqlite3_extended_errcode(db_));
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  return false;
}

bool PrefFile::Checkpoint(std::string& error) {
  int busy = 0, logged = 0, done = 0;
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &raw, nullptr);
  Statement pragma(raw);
  if (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
    busy = sqlite3_column_int(raw, 0);
    logged = sqlite3_column_int(raw, 1);
    done = sqlite3_column_int(raw, 2);
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) {
    error = ErrorText(db_, rc);
    return false;
  }
  if (busy != 0 || done != logged) {
    error = "checkpointed " + std::to_string(done) + " of " + std::to_string(logged) + " pages";
    return false;
  }
  return true;
}

bool PrefFile::WriteOne(const std::string& key, const PrefValue* value) {
  sqlite3_stmt* statement = value ? upsert_.get() : remove_.get();
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (value) {
    const std::string_view type = PrefTypeName(*value);
    sqlite3_bind_text64(statement, 2, type.data(), type.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(value)) sqlite3_bind_int(statement, 3, *i);
    if (const float* f = std::get_if<float>(value)) sqlite3_bind_double(statement, 3, *f);
    if (const std::string* s = std::get_if<std::string>(value)) {
      sqlite3_bind_text64(statement, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  const bool ok = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool PrefFile::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace eng
