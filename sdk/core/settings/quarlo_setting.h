#pragma once
// The package's own settings asset ("QuarloSetting"): the level of the package's logger.
#include "engine/data/fields.h"
#include "engine/data/register_type.h"
#include "sdk/core/logging/e_log_level.h"
#include "sdk/core/settings/scriptable_setting.h"

namespace quarlo {

class QuarloSetting : public ScriptableSetting<QuarloSetting> {
  SF_TYPE(QuarloSetting)

  ELogLevel LogLevel() const { return logLevel; }

  template <class V>
  void Fields(V& v) {
    v("logLevel", logLevel);
  }

  ELogLevel logLevel = ELogLevel::Error;
};

}  // namespace quarlo
