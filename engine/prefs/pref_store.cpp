/*
 * Keeps the preferences in a map guarded by one mutex and records beside it what the file still
 * lacks: a set of changed keys and a flag for a wipe. Opening fills the map from the file, or
 * leaves the store without one and keeps the reason, which makes later saves fail. Setters and
 * deletes edit the map and mark the key. Save hands map, set and flag to the file, and resets the
 * marks only once the write has succeeded or when the store never wanted a file.
 */
#include "engine/prefs/pref_store.h"

#include <ctime>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/pref_file.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/save_dir.h"

namespace eng {

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
  // Uninstalls first, so that the world's slot no longer hands out this store while it is torn
  // down.
  Prefs::Forget(this);
  if (file_ && HasUnsavedChanges()) {
    Log::Warning("prefs: " + std::to_string(PendingCount()) + " unsaved change(s) to " +
                 path_.string() + " dropped");
  }
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  // With both file_ and noFileReason_ empty, Save skips the refusal and the write and just resets
  // the marks. The constructor is private, which rules out make_unique.
  return std::unique_ptr<PrefStore>(new PrefStore);
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& saveDir,
                                           std::string* noFileReason) {
  std::unique_ptr<PrefStore> store(new PrefStore);
  store->path_ = saveDir / kFileName;
  std::string error;
  if (MakeSaveDir(saveDir, error)) {
    store->OpenFile(noFileReason);
  } else {
    store->RunWithoutFile(error, noFileReason);
  }
  return store;
}

void PrefStore::OpenFile(std::string* noFileReason) {
  PrefFileOpen open = PrefFile::Open(path_, values_);
  // Only an unreadable file is moved. A locked or otherwise failing one may still be good, so it
  // stays where it is.
  if (open.status == PrefFileStatus::Unreadable) {
    std::string moveError;
    const auto aside = MoveAside(path_, std::time(nullptr), moveError);
    if (!aside) {
      RunWithoutFile(path_.string() + " cannot be read (" + open.error +
                         ") and cannot be moved aside (" + moveError + ")",
                     noFileReason);
      return;
    }
    Log::Error("prefs: " + path_.string() + " cannot be read (" + open.error + "); moved it to " +
               aside->string() + " and started with fresh preferences");
    // Retried once only: if the fresh file is unreadable too, it ends in the last branch below.
    // Open clears values_ first, so no rows from the first try remain.
    open = PrefFile::Open(path_, values_);
  }
  if (open.status == PrefFileStatus::Ok) {
    file_ = std::move(open.file);
    if (!open.skipped.empty()) Log::Error(open.skipped);
    // Takes mutex_ itself, and the mutex is not recursive, so OpenFile must run without holding
    // it.
    Checkpoint();
  } else if (open.status == PrefFileStatus::Locked) {
    RunWithoutFile(path_.string() + " is in use by another process (" + open.error + ")",
                   noFileReason);
  } else {
    RunWithoutFile(path_.string() + " cannot be opened (" + open.error + "); it was left as it is",
                   noFileReason);
  }
}

void PrefStore::RunWithoutFile(std::string reason, std::string* out) {
  noFileReason_ = std::move(reason);
  if (out) {
    *out = noFileReason_;
  } else {
    Log::Error("prefs: " + noFileReason_ + "; this run keeps its preferences in memory only");
  }
}

void PrefStore::Checkpoint() {
  std::lock_guard lock(mutex_);
  std::string error;
  if (file_ && !file_->Checkpoint(error)) {
    Log::Warning("prefs: could not fold the write-ahead log into " + path_.string() + " (" + error +
                 ")");
  }
}

template <class T>
T PrefStore::Get(std::string_view key, T defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // get_if gives null for another kind and nothing is converted: an int 3 read through GetFloat
  // yields the default, not 3.0.
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : defaultValue;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  return Get(key, defaultValue);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, defaultValue);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  const std::string* value =
      found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

template <class T>
void PrefStore::Set(std::string_view key, T&& value) {
  std::lock_guard lock(mutex_);
  using Kind = std::remove_cvref_t<T>;
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), PrefValue(std::in_place_type<Kind>, std::forward<T>(value)));
  } else {
    found->second.template emplace<Kind>(std::forward<T>(value));
  }
  MarkChanged(key);
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void PrefStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  // A missing key leaves no mark: either the file has no row for it, or an earlier delete or wipe
  // is already pending.
  if (found == values_.end()) return;
  values_.erase(found);
  MarkChanged(key);
}

void PrefStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  std::erase_if(values_, [](const auto& entry) { return !IsReservedPrefKey(entry.first); });
  // The wipe covers pending changes to ordinary keys, but spares reserved rows, so their marks
  // must stay. After setting "a" and "sf.b", DeleteAll leaves "sf.b" marked; setting "c" then
  // makes PendingCount 3, the wipe counting as one.
  std::erase_if(changed_, [](const std::string& key) { return !IsReservedPrefKey(key); });
  clearAll_ = true;
}

std::size_t PrefStore::PendingCount() const { return changed_.size() + (clearAll_ ? 1 : 0); }

void PrefStore::MarkChanged(std::string_view key) {
  // Looks up by view first, so marking a key again builds no string. The caller holds mutex_.
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool PrefStore::Save() {
  std::lock_guard lock(mutex_);
  if (!noFileReason_.empty()) {
    Log::Error("prefs: not saved, " + noFileReason_);
    return false;
  }
  if (file_ && (clearAll_ || !changed_.empty())) {
    std::string error;
    // A marked key that is absent from values_ tells Write to delete its row. The lock is held
    // throughout, so no change can slip in between the write and the reset of the marks.
    if (!file_->Write(clearAll_, changed_, values_, error)) {
      Log::Error("prefs: saving " + path_.string() + " failed (" + error + "); " +
                 std::to_string(PendingCount()) + " change(s) stay unsaved");
      return false;
    }
  }
  changed_.clear();
  clearAll_ = false;
  return true;
}

bool PrefStore::IsPersistent() const { return file_ != nullptr; }

bool PrefStore::HasUnsavedChanges() const {
  std::lock_guard lock(mutex_);
  return clearAll_ || !changed_.empty();
}

}  // namespace eng
