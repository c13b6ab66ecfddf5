#pragma once
// The field codec of a camera settings struct that checks itself once read: T lists its fields
// and offers `std::string Problem() const` (empty when the values hold together). A problem fails
// the load with the file, the object and the field in the message.
#include <string>

#include "engine/data/fields.h"

namespace eng {

template <class T>
struct CheckedFieldsCodec {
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

namespace camera_checks {
// Each is empty when the value is fine, else the problem in words for the error line.
std::string Finite(float value, const char* name);
std::string AtLeast(float value, float min, const char* name);
std::string Between(float value, float min, float max, const char* name);
std::string FiniteVector(const Vec3& value, const char* name);
std::string AtLeastVector(const Vec3& value, float min, const char* name);
}  // namespace camera_checks

}  // namespace eng
