#pragma once
// LayerMask as a serialized field: a number (the bits) or a list of layer names, which must all
// be known layers.
#include <string>

#include "engine/core/layers.h"
#include "engine/data/field_codec.h"
#include "engine/physics/layer_mask.h"

namespace eng {

template <>
struct FieldCodec<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
    if (!j.is_array()) {
      v = LayerMask(static_cast<std::uint32_t>(codec::ReadUnsigned(j, ctx, 0xffffffffu)));
      return;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
      LoadContext::FieldScope scope(ctx, i);
      const std::string name = codec::ReadString(j[i], ctx);
      const int layer = Layers::NameToLayer(name);
      if (layer < 0) ctx.Fail("no layer is named \"" + name + "\"");
      bits |= 1u << layer;
    }
    v = LayerMask(bits);
  }
  static void Write(const LayerMask& v, std::string& out) { codec::WriteUnsigned(v.value, out); }
};

}  // namespace eng
