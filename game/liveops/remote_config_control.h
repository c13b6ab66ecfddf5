#pragma once
// The remote values as public fields. Until a fetch has been activated they hold what the last
// fetch cached in the preference store under the same names, or the built-in values.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class RemoteConfigControl : public eng::Component {
  SF_TYPE(RemoteConfigControl)

  static constexpr int kBuiltInBin = 2;

  static RemoteConfigControl* instance() { return eng::CurrentInstance<RemoteConfigControl>(); }

  int bin = kBuiltInBin;

  void Awake() override;
  void OnDestroy() override;

  // Reads the cached values again (a fetch's activation writes the cache first).
  void LoadCachedValues();

 private:
};

// "bin" as the game reads it: the live control's, or the built-in value without one.
int RemoteBin();

}  // namespace game
