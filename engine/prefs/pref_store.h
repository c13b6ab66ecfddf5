#pragma once
// The preference store: the game's key-value save of ints, floats and strings. Every value lives
// in memory from the moment the store opens, so reads and writes never touch the disk; Save puts
// every change since the last save into the file in one transaction. A crash therefore loses at
// most what changed since the last save, and never leaves half a save behind.
//
// All members may be called from any thread (ad and attribution callbacks arrive off the main
// thread); each call is atomic.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/prefs/pref_value.h"

namespace eng {

class PrefFile;
class PrefsSlot;

class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // The store in saveDir/prefs.sqlite, making the directory (mode 0700) when missing. It always
  // returns a usable store: a file that cannot be read is renamed to
  // "prefs.sqlite.corrupt-<unix time>" and a fresh one made; a file another process holds, or
  // one that cannot be opened for another reason, is left untouched and this run's store lives
  // in memory only, so every Save reports false. Each of these says so in one error line.
  // With noFileReason given, a store left without its file says why there instead of in the
  // error line, so that a caller that stops on it can say so once.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& saveDir,
                                         std::string* noFileReason = nullptr);
  // A store with no file, for tests and tools: Save succeeds and writes nothing.
  static std::unique_ptr<PrefStore> InMemory();

  // Changes not saved are dropped, with a warning when the store has a file.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Reads return the default when the key is missing or holds another kind of value.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Writes replace the key's value and kind, and are visible to reads at once.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Removes every key except the engine's own (kReservedPrefKeyPrefix).
  void DeleteAll();

  // Writes the changes since the last successful save. On failure they stay pending (a later
  // save retries them), an error line says why, and the result is false.
  bool Save();
  // Folds the file's write-ahead log into it and empties the log (done at open too). A warning
  // says why when it cannot; the saved data is safe either way.
  void Checkpoint();

  bool IsPersistent() const;  // false for InMemory and for a store that could not have its file
  bool HasUnsavedChanges() const;
  const std::filesystem::path& FilePath() const { return path_; }  // empty for InMemory

 private:
  PrefStore();
  void OpenFile(std::string* noFileReason);
  void RunWithoutFile(std::string reason, std::string* out);
  template <class T>
  void Set(std::string_view key, T&& value);
  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  void MarkChanged(std::string_view key);
  std::size_t PendingCount() const;  // the caller holds mutex_

  friend class PrefsSlot;
  PrefsSlot* installedIn_ = nullptr;  // the world's slot that has it installed

  mutable std::mutex mutex_;
  PrefMap values_;
  PrefKeySet changed_;     // keys set or deleted since the last save
  bool clearAll_ = false;  // DeleteAll since the last save: the file's rows go first
  std::unique_ptr<PrefFile> file_;
  std::filesystem::path path_;
  std::string noFileReason_;  // why a store that wanted a file has none
};

}  // namespace eng
