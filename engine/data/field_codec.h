#pragma once
// How one kind of field value is read from JSON, written as text for dumps and copied when an
// object tree is cloned. A kind is added by specialising FieldCodec<T> with
//   static void Read(const nlohmann::json&, T&, LoadContext&);
//   static void Write(const T&, std::string& out);
//   static void Copy(T& dst, const T& src, CloneMap&);   // optional; plain assignment otherwise
// This header holds the plain kinds: bool, integers, floating point, strings, registered enums,
// vectors, colours, rotations, and std::vector of any kind.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/enum_registry.h"
#include "engine/data/json_file.h"
#include "engine/data/load_context.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng {

class CloneMap;

template <class T>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires(const nlohmann::json& j, T& value, LoadContext& ctx,
                                 std::string& out) {
  FieldCodec<T>::Read(j, value, ctx);
  FieldCodec<T>::Write(std::as_const(value), out);
};

template <class T>
void CopyFieldValue(T& dst, const T& src, CloneMap& map) {
  if constexpr (requires { FieldCodec<T>::Copy(dst, src, map); }) {
    FieldCodec<T>::Copy(dst, src, map);
  } else {
    dst = src;
  }
}

namespace codec {
// Each fails through ctx with "expected ..., got ..." when the value does not fit.
std::int64_t ReadSigned(const nlohmann::json& j, LoadContext& ctx, std::int64_t lo,
                        std::int64_t hi);
std::uint64_t ReadUnsigned(const nlohmann::json& j, LoadContext& ctx, std::uint64_t hi);
double ReadDouble(const nlohmann::json& j, LoadContext& ctx, double limit);
bool ReadBool(const nlohmann::json& j, LoadContext& ctx);
std::string ReadString(const nlohmann::json& j, LoadContext& ctx);
// count numbers from an array of exactly that many.
void ReadFloats(const nlohmann::json& j, LoadContext& ctx, float* out, int count);
Color ReadColor(const nlohmann::json& j, LoadContext& ctx);
std::int64_t ReadEnum(const nlohmann::json& j, LoadContext& ctx, const EnumInfo* info);

void WriteSigned(std::int64_t v, std::string& out);
void WriteUnsigned(std::uint64_t v, std::string& out);
void WriteFloat(float v, std::string& out);  // shortest text that reads back the same
void WriteDouble(double v, std::string& out);
void WriteQuoted(const std::string& v, std::string& out);
void WriteFloats(const float* v, int count, std::string& out);  // [1, 2, 3]
void WriteEnum(std::int64_t v, const EnumInfo* info, std::string& out);
}  // namespace codec

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
    v = codec::ReadBool(j, ctx);
  }
  static void Write(bool v, std::string& out) { out += v ? "true" : "false"; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_signed_v<T>) {
      v = static_cast<T>(
          codec::ReadSigned(j, ctx, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else {
      v = static_cast<T>(codec::ReadUnsigned(j, ctx, std::numeric_limits<T>::max()));
    }
  }
  static void Write(T v, std::string& out) {
    if constexpr (std::is_signed_v<T>) {
      codec::WriteSigned(v, out);
    } else {
      codec::WriteUnsigned(v, out);
    }
  }
};

template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& j, float& v, LoadContext& ctx) {
    v = static_cast<float>(codec::ReadDouble(j, ctx, std::numeric_limits<float>::max()));
  }
  static void Write(float v, std::string& out) { codec::WriteFloat(v, out); }
};

template <>
struct FieldCodec<double> {
  static void Read(const nlohmann::json& j, double& v, LoadContext& ctx) {
    v = codec::ReadDouble(j, ctx, std::numeric_limits<double>::max());
  }
  static void Write(double v, std::string& out) { codec::WriteDouble(v, out); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
    v = codec::ReadString(j, ctx);
  }
  static void Write(const std::string& v, std::string& out) { codec::WriteQuoted(v, out); }
};

// Enums are spelled by name; the type must be registered with SF_REGISTER_ENUM.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void Read(const nlohmann::json& j, E& v, LoadContext& ctx) {
    v = static_cast<E>(codec::ReadEnum(j, ctx, EnumRegistry::Of<E>()));
  }
  static void Write(E v, std::string& out) {
    codec::WriteEnum(static_cast<std::int64_t>(v), EnumRegistry::Of<E>(), out);
  }
};

// [x, y]
template <>
struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& v, LoadContext& ctx) {
    float f[2];
    codec::ReadFloats(j, ctx, f, 2);
    v = {f[0], f[1]};
  }
  static void Write(const Vec2& v, std::string& out) {
    const float f[2] = {v.x, v.y};
    codec::WriteFloats(f, 2, out);
  }
};

// [x, y, z]
template <>
struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& v, LoadContext& ctx) {
    float f[3];
    codec::ReadFloats(j, ctx, f, 3);
    v = {f[0], f[1], f[2]};
  }
  static void Write(const Vec3& v, std::string& out) {
    const float f[3] = {v.x, v.y, v.z};
    codec::WriteFloats(f, 3, out);
  }
};

// Euler angles in degrees, [x, y, z], as authors think of rotations.
template <>
struct FieldCodec<Quat> {
  static void Read(const nlohmann::json& j, Quat& v, LoadContext& ctx) {
    float f[3];
    codec::ReadFloats(j, ctx, f, 3);
    v = Quat::Euler(f[0], f[1], f[2]);
  }
  static void Write(const Quat& v, std::string& out) {
    FieldCodec<Vec3>::Write(v.EulerAngles(), out);
  }
};

// [r, g, b, a] or "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& v, LoadContext& ctx) {
    v = codec::ReadColor(j, ctx);
  }
  static void Write(const Color& v, std::string& out) {
    const float f[4] = {v.r, v.g, v.b, v.a};
    codec::WriteFloats(f, 4, out);
  }
};

// A JSON array replaces the whole list. Elements are read in place, so that references inside
// them can be resolved once the rest of the file is built.
template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, got " + DescribeJson(j));
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      LoadContext::FieldScope scope(ctx, i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(j[i], b, ctx);
        v[i] = b;
      } else {
        FieldCodec<T>::Read(j[i], v[i], ctx);
      }
    }
  }
  static void Write(const std::vector<T>& v, std::string& out) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i != 0) out += ", ";
      if constexpr (std::is_same_v<T, bool>) {
        FieldCodec<bool>::Write(v[i], out);
      } else {
        FieldCodec<T>::Write(v[i], out);
      }
    }
    out += ']';
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, CloneMap& map) {
    if constexpr (std::is_same_v<T, bool>) {
      dst = src;
    } else {
      dst.clear();
      dst.resize(src.size());
      for (std::size_t i = 0; i < src.size(); ++i) CopyFieldValue(dst[i], src[i], map);
    }
  }
};

}  // namespace eng
