#pragma once
// Fields that point at a settings asset (Gadget* gadgetData) name it: {"asset": "WebBomb"}, or
// null. The asset is loaded on the spot (once per run) and must be of the field's type.
#include <string>
#include <type_traits>

#include "engine/data/asset.h"
#include "engine/data/field_codec.h"
#include "engine/data/type_registry.h"

namespace eng {

namespace codec {
Asset& ResolveAsset(const nlohmann::json& j, const TypeInfo& want, LoadContext& ctx);
void WriteAssetReference(const Asset* asset, std::string& out);
}  // namespace codec

template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> {
  static void Read(const nlohmann::json& j, T*& v, LoadContext& ctx) {
    v = j.is_null() ? nullptr
                    : dynamic_cast<T*>(&codec::ResolveAsset(j, TypeRegistry::Of<T>(), ctx));
  }
  static void Write(const T* v, std::string& out) { codec::WriteAssetReference(v, out); }
};

}  // namespace eng
