/*
 * Registers the check levels by name with the engine's enum registry.
 */
#include "sdk/core/console/e_validator_level.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(quarlo::EValidatorLevel, "Quarlo.EValidatorLevel", None, Warning, Error);
