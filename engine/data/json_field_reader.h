#pragma once
// The field visitor that fills fields from a JSON object. A field missing from the object keeps
// its C++ default; a key that names no field is an error, since it is almost always a typo.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/field_codec.h"
#include "engine/data/field_flags.h"
#include "engine/data/load_context.h"

namespace eng {

class JsonFieldReader {
  // Numbers and vectors only; the flag means nothing to other kinds.
  template <class T>
  static bool IsNegative(const T& v) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      return v < 0;
    } else if constexpr (std::is_same_v<T, Vec3>) {
      return v.x < 0 || v.y < 0 || v.z < 0;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return v.x < 0 || v.y < 0;
    } else {
      return false;
    }
  }

 public:
  // fields must be a JSON object; ctx names where it came from.
  JsonFieldReader(const nlohmann::json& fields, LoadContext& ctx) : fields_(fields), ctx_(ctx) {}

  template <class T>
  void operator()(std::string_view name, T& field, FieldFlag flags = FieldFlag::None) {
    static_assert(HasFieldCodec<T>, "no FieldCodec for this field type");
    names_.push_back(name);
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    ++used_;
    LoadContext::FieldScope scope(ctx_, name);
    FieldCodec<T>::Read(*it, field, ctx_);
    if (HasFlag(flags, FieldFlag::NonNegative) && IsNegative(field)) {
      ctx_.Fail("must not be negative, got " + DescribeJson(*it));
    }
  }

  // After the visit: a type's own check of values that only fail together or against a range
  // (a `std::string FieldProblem() const`, empty when fine) fails the load like a field does.
  void Check(const std::string& problem) {
    if (!problem.empty()) ctx_.Fail(problem);
  }

  // Call after the visit: fails on the first key that no visited field claimed.
  void RejectUnknown();

 private:
  const nlohmann::json& fields_;
  LoadContext& ctx_;
  std::vector<std::string_view> names_;
  std::size_t used_ = 0;
};

// Fills a plain struct (or any type with Fields) from a JSON object, unknown keys rejected.
template <class T>
void ReadFieldsFromJson(T& target, const nlohmann::json& fields, LoadContext& ctx) {
  if (!fields.is_object()) ctx.Fail("expected an object of fields, got " + DescribeJson(fields));
  JsonFieldReader reader(fields, ctx);
  target.Fields(reader);
  reader.RejectUnknown();
}

}  // namespace eng
