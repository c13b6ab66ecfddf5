/*
 * Registers the nine anchors of UiAlignment by name with the enum registry.
 */
#include "engine/ui/ui_alignment.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(eng::UiAlignment, "Eng.UiAlignment", UpperLeft, UpperCenter, UpperRight,
                 MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight);
