#include "engine/prefs/prefs.h"

#include <memory>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"

namespace eng {

// The store of one world: the one installed there, else one in memory of its own. The slot and
// the installed store each know the other, so whichever goes first leaves nothing dangling.
class PrefsSlot {
 public:
  explicit PrefsSlot(World&) : memory_(PrefStore::InMemory()) {}
  ~PrefsSlot() {
    if (installed_) installed_->installedIn_ = nullptr;
  }
  PrefsSlot(const PrefsSlot&) = delete;
  PrefsSlot& operator=(const PrefsSlot&) = delete;

  PrefStore& store() const { return installed_ ? *installed_ : *memory_; }
  Event<>& saved() { return saved_; }

  void Install(World& world, PrefStore* store) {
    ListenToApplication(world);
    if (installed_ == store) return;
    if (installed_) installed_->installedIn_ = nullptr;
    if (store && store->installedIn_) store->installedIn_->installed_ = nullptr;
    installed_ = store;
    if (store) store->installedIn_ = this;
  }

  // For a store going away: the slot that has it installed forgets it.
  static void Forget(const PrefStore& store) {
    if (PrefsSlot* slot = store.installedIn_; slot && slot->installed_ == &store) {
      slot->installed_ = nullptr;
    }
  }

 private:
  // The application's notices come after the components have had theirs, so a save here keeps
  // what they wrote on the way out. The slot is a service of that world, so it outlives neither.
  void ListenToApplication(World& world) {
    if (listening_) return;
    listening_ = true;
    ApplicationEvents& events = world.Service<ApplicationEvents>();
    events.pauseChanged.Add([&world](bool paused) { Prefs::OnAppPause(world, paused); });
    events.quitting.Add([&world] { Prefs::OnAppQuit(world); });
  }

  std::unique_ptr<PrefStore> memory_;
  Event<> saved_;
  PrefStore* installed_ = nullptr;
  bool listening_ = false;
};

namespace {

// The slot of a world that has never had a store is not made by a read: an empty store answers
// every read with its default, the same as that slot's in-memory one would.
const PrefStore* FoundStore(const World& world) {
  const PrefsSlot* slot = world.FindService<PrefsSlot>();
  return slot ? &slot->store() : nullptr;
}

}  // namespace

void Prefs::Install(World& world, PrefStore* store) {
  world.Service<PrefsSlot>().Install(world, store);
}

PrefStore& Prefs::Store(World& world) { return world.Service<PrefsSlot>().store(); }

void Prefs::Forget(const PrefStore* store) { PrefsSlot::Forget(*store); }

int Prefs::GetInt(const World& world, std::string_view key, int defaultValue) {
  const PrefStore* store = FoundStore(world);
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}
float Prefs::GetFloat(const World& world, std::string_view key, float defaultValue) {
  const PrefStore* store = FoundStore(world);
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}
std::string Prefs::GetString(const World& world, std::string_view key,
                             std::string_view defaultValue) {
  const PrefStore* store = FoundStore(world);
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}
bool Prefs::HasKey(const World& world, std::string_view key) {
  const PrefStore* store = FoundStore(world);
  return store && store->HasKey(key);
}
void Prefs::SetInt(World& world, std::string_view key, int value) {
  Store(world).SetInt(key, value);
}
void Prefs::SetFloat(World& world, std::string_view key, float value) {
  Store(world).SetFloat(key, value);
}
void Prefs::SetString(World& world, std::string_view key, std::string_view value) {
  Store(world).SetString(key, value);
}
void Prefs::DeleteKey(World& world, std::string_view key) { Store(world).DeleteKey(key); }
void Prefs::DeleteAll(World& world) { Store(world).DeleteAll(); }
Event<>& Prefs::Saved(World& world) { return world.Service<PrefsSlot>().saved(); }

bool Prefs::Save(World& world) {
  PrefsSlot& slot = world.Service<PrefsSlot>();
  const bool ok = slot.store().Save();
  slot.saved().Raise();
  return ok;
}

void Prefs::OnAppPause(World& world, bool paused) {
  if (paused) Save(world);
}
void Prefs::OnAppQuit(World& world) {
  Save(world);
  Store(world).Checkpoint();
}

}  // namespace eng
