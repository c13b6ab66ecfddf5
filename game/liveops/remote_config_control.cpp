#include "game/liveops/remote_config_control.h"

#include "engine/prefs/prefs.h"

namespace game {

void RemoteConfigControl::Awake() {
  eng::InstanceSlotOf<RemoteConfigControl>(world()).TakeLatest(*this);  // the latest wins
  LoadCachedValues();
}

void RemoteConfigControl::OnDestroy() {
  eng::ReleaseInstance(world(), *this);
}

void RemoteConfigControl::LoadCachedValues() { bin = eng::Prefs::GetInt("bin", kBuiltInBin); }

int RemoteBin() {
  const RemoteConfigControl* control = RemoteConfigControl::instance();
  return control ? control->bin : RemoteConfigControl::kBuiltInBin;
}

}  // namespace game

SF_REGISTER(game::RemoteConfigControl, "Game.RemoteConfigControl", SF_BASES(eng::Component));
