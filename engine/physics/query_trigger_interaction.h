#pragma once

namespace eng {

// Whether a query reports trigger colliders. UseGlobal defers to the scene's setting, which hits
// triggers unless changed.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace eng
