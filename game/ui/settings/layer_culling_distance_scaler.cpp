#include "game/ui/settings/layer_culling_distance_scaler.h"

#include "engine/camera/camera.h"
#include "engine/camera/layer_cull_distances.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/ui/settings/graphic_settings_ui.h"

namespace game {

void LayerCullingDistanceScaler::OnEnable() {
  const float renderDistance = eng::Prefs::GetFloat(world(), "RenderDistance", 0.5f);
  if (auto* own = gameObject().GetComponent<eng::LayerCullDistances>()) {
    own->distanceMultiplier = CullingMultiplierFor(renderDistance);
  }
  // The main camera is most often this same object; the refresh is what the camera draws by.
  if (eng::Camera* camera = eng::Camera::main(world())) {
    if (auto* culling = camera->gameObject().GetComponent<eng::LayerCullDistances>()) {
      culling->Refresh();
    }
  }
}

}  // namespace game

SF_REGISTER(game::LayerCullingDistanceScaler, "Game.LayerCullingDistanceScaler",
            SF_BASES(eng::Component));
