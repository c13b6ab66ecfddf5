/*
 * Resolves the key name once on waking, then flips the target's own active flag on each press.
 */
#include "engine/ui/key_toggle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void KeyToggle::Awake() {
  const std::optional<Key> k = KeyFromName(key);
  if (!k || *k == Key::None) {
    Log::Error("KeyToggle on " + gameObject().name() + ": no key named \"" + key + "\"");
    // Update returns early on this value. A name changed after Awake has no effect until Awake
    // runs again.
    resolved_ = Key::None;
    return;
  }
  resolved_ = *k;
}

void KeyToggle::Update() {
  if (resolved_ == Key::None || !world().input().GetKeyDown(resolved_)) return;
  if (GameObject* panel = target.Get()) panel->SetActive(!panel->activeSelf());
}

}  // namespace eng

SF_REGISTER(eng::KeyToggle, "Eng.KeyToggle", SF_BASES(eng::Component));
