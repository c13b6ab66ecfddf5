#include "engine/prefs/prefs.h"

#include <memory>
#include <stdexcept>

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
  // what they wrote on the way out.
  void ListenToApplication(World& world) {
    if (listening_) return;
    listening_ = true;
    ApplicationEvents& events = world.Service<ApplicationEvents>();
    events.pauseChanged.Add([](bool paused) { Prefs::OnAppPause(paused); });
    events.quitting.Add([] { Prefs::OnAppQuit(); });
  }

  std::unique_ptr<PrefStore> memory_;
  Event<> saved_;
  PrefStore* installed_ = nullptr;
  bool listening_ = false;
};

void Prefs::Install(PrefStore* store) {
  World* world = World::CurrentOrNull();
  if (!world) {
    if (store)
      throw std::logic_error("Prefs.Install: a store is installed into a world; none is current");
    return;  // nothing was installed anywhere
  }
  world->Service<PrefsSlot>().Install(*world, store);
}

PrefStore& Prefs::Store() { return World::Current().Service<PrefsSlot>().store(); }

void Prefs::Forget(const PrefStore* store) { PrefsSlot::Forget(*store); }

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
Event<>& Prefs::Saved(World& world) { return world.Service<PrefsSlot>().saved(); }

bool Prefs::Save() {
  PrefsSlot& slot = World::Current().Service<PrefsSlot>();
  const bool ok = slot.store().Save();
  slot.saved().Raise();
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
