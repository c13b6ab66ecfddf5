/*
 * Registers the settings asset and its environment enum with the engine's data layer, and picks
 * the app token by the running platform.
 */
#include "sdk/adjust/adjust_config.h"

#include "engine/data/enum_registry.h"
#include "sdk/core/settings/platform.h"

SF_REGISTER_ENUM(platform::AttributionEnvironment, "QuarloAdjust.AdjustEnvironment", Sandbox,
                 Production);
SF_REGISTER(quarlo::adjust::AdjustConfig, "QuarloAdjust.AdjustConfig", SF_BASES(eng::Asset));

namespace quarlo::adjust {

std::string AdjustConfig::AppToken() const {
  switch (Utility::Platform()) {
    case EPlatform::Ios:
      return appTokenIos;
    case EPlatform::Android:
      return appTokenAndroid;
    case EPlatform::Windows:
      return "";
  }
  // Reached only by a value outside the cases above.
  return "";
}

}  // namespace quarlo::adjust
