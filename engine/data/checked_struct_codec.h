#pragma once
// The field codec of a settings struct that checks itself once read: T lists its fields and
// offers `std::string Problem() const` (empty when the values hold together), or
// `std::string Problem(const LoadContext&) const` when the check reads the data being loaded (the
// layer names, say). A problem fails the load with the file, the owner and the field in the
// message. Use it by specialising
// `template <> struct FieldCodec<MyStruct> : CheckedStructCodec<MyStruct> {};`.
#include <string>

#include "engine/data/fields.h"

namespace eng {

template <class T>
struct CheckedStructCodec {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    ReadFieldsFromJson(v, j, ctx);
    std::string problem;
    if constexpr (requires { v.Problem(ctx); }) {
      problem = v.Problem(ctx);
    } else {
      problem = v.Problem();
    }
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
