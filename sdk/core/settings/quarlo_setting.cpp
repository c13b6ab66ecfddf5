/*
 * Registers the settings class with the engine under its full name, as an asset.
 */
#include "sdk/core/settings/quarlo_setting.h"

SF_REGISTER(quarlo::QuarloSetting, "Quarlo.QuarloSetting", SF_BASES(eng::Asset));
