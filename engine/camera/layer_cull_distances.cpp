/*
 * Turns a list of named layers into the per-layer distance table of the camera on the same object.
 * Enabling runs Refresh, which resolves the names, scales the distances and hands over the whole
 * table at once; disabling clears it.
 */
#include "engine/camera/layer_cull_distances.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/load_context.h"

namespace eng {

SF_REGISTER(eng::LayerCullDistances, "Eng.LayerCullDistances", SF_BASES(eng::Component));

std::string LayerCullDistance::Problem(const LoadContext& ctx) const {
  // Checked as it loads, against the names of the data set being loaded into.
  if (ctx.Data().layers().NameToLayer(layer) < 0)
    return "layer \"" + layer + "\" has no name in the layer table";
  return camera_checks::AtLeast(distance, 0, "distance");
}

void LayerCullDistances::OnEnable() { Refresh(); }

void LayerCullDistances::OnDisable() {
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->ClearLayerCullDistances();
}

void LayerCullDistances::Refresh() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  if (!std::isfinite(distanceMultiplier) || distanceMultiplier <= 0) {
    Log::Warning("LayerCullDistances on \"" + gameObject().name() + "\": distance multiplier " +
                 std::to_string(distanceMultiplier) +
                 " is not a distance; the camera keeps its culling distances");
    return;
  }
  // Starts from zeros, meaning no limit, and replaces the camera's whole table, so an entry taken
  // out of the list loses its limit at the next Refresh.
  Camera::LayerDistances scaled{};
  for (const LayerCullDistance& entry : distances) {
    const int layer = Layers::NameToLayer(world(), entry.layer);
    // Checked when loaded; a name given from code may still be unknown.
    if (layer < 0 || layer >= Layers::kCount) continue;
    // A distance of 60 at multiplier 1.5 becomes 90, and 0 stays unlimited at any multiplier. If a
    // layer is listed twice, the later entry wins.
    scaled[static_cast<std::size_t>(layer)] = entry.distance * distanceMultiplier;
  }
  camera->SetLayerCullDistances(scaled);
}

}  // namespace eng
