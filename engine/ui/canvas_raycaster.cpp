/*
 * Registers the component only; being present on a canvas is its whole effect.
 */
#include "engine/ui/canvas_raycaster.h"

SF_REGISTER(eng::CanvasRaycaster, "Eng.CanvasRaycaster", SF_BASES(eng::Component));
