/*
 * Registers the platform enum's names with the engine, in the order of their values.
 */
#include "sdk/core/settings/platform.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(quarlo::EPlatform, "Quarlo.EPlatform", Ios, Android, Windows);
