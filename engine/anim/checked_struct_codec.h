#pragma once
// The field codec of a struct that checks itself once read: T lists its fields and offers
// `std::string Problem() const` (empty when the values hold together). A problem fails the load
// with the file, owner and field in the message.
#include <string>

#include "engine/data/field_copier.h"
#include "engine/data/field_dumper.h"
#include "engine/data/json_field_reader.h"

namespace eng {

template <class T>
struct CheckedStructCodec {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    ReadFieldsFromJson(v, j, ctx);
    const std::string problem = v.Problem();
    if (!problem.empty()) ctx.Fail(problem);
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
