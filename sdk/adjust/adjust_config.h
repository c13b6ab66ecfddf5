#pragma once
// The attribution settings asset ("AdjustConfig"): the app token per platform and the
// environment. The tokens come with the game's data.
#include <string>

#include "engine/data/fields.h"
#include "engine/data/register_type.h"
#include "platform/services/attribution_backend.h"
#include "sdk/core/settings/scriptable_setting.h"

namespace quarlo::adjust {

using AdjustEnvironment = platform::AttributionEnvironment;

class AdjustConfig : public ScriptableSetting<AdjustConfig> {
  SF_TYPE(AdjustConfig)

  // The token of the platform the build runs on; Windows has none.
  std::string AppToken() const;
  AdjustEnvironment Environment() const { return environment; }

  template <class V>
  void Fields(V& v) {
    v("appTokenAndroid", appTokenAndroid);
    v("appTokenIos", appTokenIos);
    v("environment", environment);
  }

  std::string appTokenAndroid;
  std::string appTokenIos;
  AdjustEnvironment environment = AdjustEnvironment::Production;
};

}  // namespace quarlo::adjust
