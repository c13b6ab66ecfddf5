#pragma once
// Per-layer draw distances for the camera on the same object: a renderer on a listed layer drops
// out of that camera's picture once the nearest point of its bounds is farther from the eye than
// the layer's distance times distanceMultiplier. Layers not listed draw as far as the lens does.
//
// The camera takes the distances when this component is enabled and on Refresh(), so changing
// the multiplier (the view-distance setting does) shows only once Refresh() is called.
//
//   {"type": "Eng.LayerCullDistances", "fields": {
//       "distances": [{"layer": "Props", "distance": 60}], "distanceMultiplier": 1}}
#include <string>
#include <vector>

#include "engine/camera/checked_fields.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng {

struct LayerCullDistance {
  std::string layer;   // a layer's name in the data set's layer table
  float distance = 0;  // metres before the multiplier; 0 draws the layer without a limit

  template <class V>
  void Fields(V& v) {
    v("layer", layer);
    v("distance", distance);
  }

  std::string Problem(const LoadContext& ctx) const;
};

template <>
struct FieldCodec<LayerCullDistance> : CheckedStructCodec<LayerCullDistance> {};

class LayerCullDistances final : public Component {
  SF_TYPE(LayerCullDistances)

  std::vector<LayerCullDistance> distances;
  float distanceMultiplier = 1;

  template <class V>
  void Fields(V& v) {
    v("distances", distances);
    v("distanceMultiplier", distanceMultiplier);
  }

  void OnEnable() override;
  // The camera draws every layer without a limit again.
  void OnDisable() override;

  // Hands the distances times the multiplier to the camera on this object (none: nothing). A
  // multiplier that is not a finite number above 0 is refused with a warning, and the
  // camera keeps what it had.
  void Refresh();
};

}  // namespace eng
