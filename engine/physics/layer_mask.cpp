#include "engine/physics/layer_mask.h"

#include "engine/core/layers.h"

namespace eng {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  return LayerMask(Layers::GetMask(names));
}

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
std::string_view LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

}  // namespace eng
