#include "game/liveops/remote_config_control.h"

#include "engine/prefs/prefs.h"

namespace game {

eng::Ref<RemoteConfigControl>& RemoteConfigControl::Slot() {
  static eng::Ref<RemoteConfigControl> slot;
  return slot;
}

void RemoteConfigControl::Awake() {
  Slot() = this;  // the latest one speaks
  LoadCachedValues();
}

void RemoteConfigControl::OnDestroy() {
  if (Slot().Get() == this) Slot().Reset();
}

void RemoteConfigControl::LoadCachedValues() { bin = eng::Prefs::GetInt("bin", kBuiltInBin); }

int RemoteBin() {
  const RemoteConfigControl* control = RemoteConfigControl::instance();
  return control ? control->bin : RemoteConfigControl::kBuiltInBin;
}

}  // namespace game

SF_REGISTER(game::RemoteConfigControl, "Game.RemoteConfigControl", SF_BASES(eng::Component));
