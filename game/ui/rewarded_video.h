#pragma once
// The panels' ads moved beside the shell that owns the panels; this name stays for the UI code
// that includes it.
#include "game/foundation/shell/panel_ads.h"
