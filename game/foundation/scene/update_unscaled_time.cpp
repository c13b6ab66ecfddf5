/*
 * Copies the real time since startup into a float of the object's renderer each frame, or warns
 * once when there is no renderer or the index is not 0.
 */
#include "game/foundation/scene/update_unscaled_time.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render_scene/shader_floats.h"

namespace game {

void UpdateUnscaledTime::Update() {
  // Our renderers carry one material: index 0 is the only one there is.
  eng::ShaderFloats* floats = eng::ShaderFloatsOf(eng::FindRenderer(gameObject()));
  if (!floats || index != 0) {
    // Update comes back here every frame while the setup is unusable; the flag keeps that to one
    // message.
    if (!warned_) {
      eng::Log::Warning("UpdateUnscaledTime on '" + gameObject().name() + "': " +
                        (floats ? "no material at index " + std::to_string(index)
                                : std::string("no renderer on the object")));
      warned_ = true;
    }
    return;
  }
  floats->Set(kUnscaledTimeProperty, eng::Time::realtimeSinceStartup(world()));
}

}  // namespace game

SF_REGISTER(game::UpdateUnscaledTime, "Game.UpdateUnscaledTime", SF_BASES(eng::Component));
