/*
 * Looks up layer names and numbers by passing the calls on to Layers, and reads a mask field from
 * JSON as either a number or a list of names.
 */
#include "engine/physics/layer_mask.h"

#include <string>

#include "engine/core/data_set.h"
#include "engine/core/layer_table.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/load_context.h"
#include "engine/physics/layer_mask_field.h"

namespace eng {

LayerMask LayerMask::GetMask(const World& world, std::initializer_list<std::string_view> names) {
  return LayerMask(Layers::GetMask(world, names));
}

int LayerMask::NameToLayer(const World& world, std::string_view name) {
  return Layers::NameToLayer(world, name);
}

std::string_view LayerMask::LayerToName(const World& world, int layer) {
  return Layers::LayerToName(world, layer);
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
  // Anything but an array, a lone string included, takes the number path.
  if (!j.is_array()) {
    v = LayerMask(static_cast<std::uint32_t>(codec::ReadUnsigned(j, ctx, 0xffffffffu)));
    return;
  }
  // The names of the data set being loaded into are the ones that count.
  const LayerTable& layers = ctx.Data().layers();
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::FieldScope scope(ctx, i);
    const std::string name = codec::ReadString(j[i], ctx);
    const int layer = layers.NameToLayer(name);
    if (layer < 0) ctx.Fail("no layer is named \"" + name + "\"");
    // Names on layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing, and an empty list
    // leaves 0.
    bits |= 1u << layer;
  }
  // v is assigned only after the whole list has been read.
  v = LayerMask(bits);
}

}  // namespace eng
