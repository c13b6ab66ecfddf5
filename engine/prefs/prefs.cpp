#include "engine/prefs/prefs.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/application.h"
#include "engine/prefs/pref_store.h"

namespace eng {
namespace {

std::atomic<PrefStore*> g_installed{nullptr};

PrefStore& MemoryStore() {
  static const std::unique_ptr<PrefStore> store = PrefStore::InMemory();
  return *store;
}

// The application's notices come after the components have had theirs, so a save here keeps
// what they wrote on the way out.
void ListenToApplication() {
  static std::once_flag once;
  std::call_once(once, [] {
    Application::pauseChanged.Add([](bool paused) { Prefs::OnAppPause(paused); });
    Application::quitting.Add([] { Prefs::OnAppQuit(); });
  });
}

}  // namespace

void Prefs::Install(PrefStore* store) {
  ListenToApplication();
  g_installed.store(store);
}

PrefStore& Prefs::Store() {
  PrefStore* installed = g_installed.load();
  return installed ? *installed : MemoryStore();
}

void Prefs::Forget(const PrefStore* store) {
  PrefStore* expected = const_cast<PrefStore*>(store);
  g_installed.compare_exchange_strong(expected, nullptr);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() {
  const bool ok = Store().Save();
  saved.Raise();
  return ok;
}

void Prefs::OnAppPause(bool paused) {
  if (paused) Save();
}
void Prefs::OnAppQuit() {
  Save();
  Store().Checkpoint();
}

}  // namespace eng
