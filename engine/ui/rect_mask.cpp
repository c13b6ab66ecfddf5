/*
 * Registers the mask, a component without fields, under its data name.
 */
#include "engine/ui/rect_mask.h"

SF_REGISTER(eng::RectMask, "Eng.RectMask", SF_BASES(eng::Component));
