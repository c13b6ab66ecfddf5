#pragma once
// LayerMask as a serialized field: a number (the bits) or a list of layer names, which must all
// be known layers.
#include <string>

#include "engine/data/field_codec.h"
#include "engine/physics/layer_mask.h"

namespace eng {

template <>
struct FieldCodec<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
  static void Write(const LayerMask& v, std::string& out) { codec::WriteUnsigned(v.value, out); }
};

}  // namespace eng
