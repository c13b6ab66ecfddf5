/*
 * Registers the log level names with the engine's enum registry.
 */
#include "sdk/core/logging/e_log_level.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(quarlo::ELogLevel, "Quarlo.ELogLevel", Error, Warning, Info, Silly);
