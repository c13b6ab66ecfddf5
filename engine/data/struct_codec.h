#pragma once
// Nested plain structs that declare their own Fields are read from a JSON object, written inline
// and copied field by field (so references inside them are remapped when a tree is cloned).
#include <string>

#include "engine/data/field_copier.h"
#include "engine/data/field_dumper.h"
#include "engine/data/json_field_reader.h"

namespace eng {

template <class T>
concept HasFields = std::is_class_v<T> && requires(T& t, FieldAddressCollector& v) {
  t.Fields(v);
};

template <HasFields T>
struct FieldCodec<T> {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    ReadFieldsFromJson(v, j, ctx);
  }
  static void Write(const T& v, std::string& out) {
    out += '{';
    InlineFieldWriter writer(out);
    const_cast<T&>(v).Fields(writer);
    out += '}';
  }
  static void Copy(T& dst, const T& src, CloneMap& map) { CopyFields(dst, src, map); }
};

}  // namespace eng
