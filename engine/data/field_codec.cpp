/*
 * Converts JSON values to C++ values and appends C++ values to a string as text. The readers test
 * the JSON type first, then the range where there is one, and report a misfit through the
 * LoadContext, whose Fail does not return, so later code can rely on the check. The integer
 * readers work in 64 bits with bounds from the caller, so one function serves several widths. The
 * writers only append, so nested values build up in one string.
 */
#include "engine/data/field_codec.h"

#include <charconv>
#include <cmath>

namespace eng::codec {
namespace {

// The bounds differ in type so that both the lowest int64 and the highest uint64 can be shown.
std::string RangeText(std::int64_t lo, std::uint64_t hi) {
  return "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got ";
}

[[noreturn]] void Expected(LoadContext& ctx, std::string_view what, const nlohmann::json& j) {
  ctx.Fail("expected " + std::string(what) + ", got " + DescribeJson(j));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 9 || text[0] != '#') return false;
  float channels[4];
  for (int i = 0; i < 4; ++i) {
    // For "#ff8000ff", i = 1 reads '8' and '0', giving 128 and so about 0.502.
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Formats in the value's own type: 0.1f gives 0.1, but widened to double it would give
// 0.10000000149011612.
template <class F>
void WriteShortest(F v, std::string& out) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

}  // namespace

std::int64_t ReadSigned(const nlohmann::json& j, LoadContext& ctx, std::int64_t lo,
                        std::int64_t hi) {
  if (!j.is_number_integer()) Expected(ctx, "an integer", j);
  // The parser stores integers without a minus sign as unsigned. One above the int64 maximum would
  // turn negative in a signed read, so compare first. Only hi is tested, so lo must not exceed
  // zero.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) {
      ctx.Fail(RangeText(lo, static_cast<std::uint64_t>(hi)) + DescribeJson(j));
    }
    return static_cast<std::int64_t>(u);
  }
  const auto s = j.get<std::int64_t>();
  if (s < lo || s > hi) ctx.Fail(RangeText(lo, static_cast<std::uint64_t>(hi)) + DescribeJson(j));
  return s;
}

std::uint64_t ReadUnsigned(const nlohmann::json& j, LoadContext& ctx, std::uint64_t hi) {
  if (!j.is_number_integer()) Expected(ctx, "an integer", j);
  // A parsed -1 is stored as signed and stops at the type test; read as unsigned it would wrap.
  if (!j.is_number_unsigned() || j.get<std::uint64_t>() > hi) {
    ctx.Fail(RangeText(0, hi) + DescribeJson(j));
  }
  return j.get<std::uint64_t>();
}

double ReadDouble(const nlohmann::json& j, LoadContext& ctx, double limit) {
  if (!j.is_number()) Expected(ctx, "a number", j);
  const double d = j.get<double>();
  // Negated so that NaN, which is never <= limit, fails too. With the float limit, 1e39 fails
  // here.
  if (!(std::fabs(d) <= limit)) ctx.Fail("number out of range: " + DescribeJson(j));
  return d;
}

bool ReadBool(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_boolean()) Expected(ctx, "true or false", j);
  return j.get<bool>();
}

std::string ReadString(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) Expected(ctx, "a string", j);
  return j.get<std::string>();
}

void ReadFloats(const nlohmann::json& j, LoadContext& ctx, float* out, int count) {
  const std::string what = "an array of " + std::to_string(count) + " numbers";
  if (!j.is_array() || j.size() != static_cast<std::size_t>(count)) Expected(ctx, what, j);
  for (int i = 0; i < count; ++i) {
    const nlohmann::json& item = j[static_cast<std::size_t>(i)];
    if (!item.is_number()) Expected(ctx, what, j);
    const double d = item.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
      ctx.Fail("number out of range: " + DescribeJson(item));
    }
    out[i] = static_cast<float>(d);
  }
}

Color ReadColor(const nlohmann::json& j, LoadContext& ctx) {
  static constexpr std::string_view kWhat = "[r, g, b, a] or \"#rrggbbaa\"";
  Color c;
  if (j.is_string()) {
    if (!ParseHexColor(j.get<std::string>(), c)) Expected(ctx, kWhat, j);
    return c;
  }
  // Checked before ReadFloats, whose own size message would not mention the hex form.
  if (!j.is_array() || j.size() != 4) Expected(ctx, kWhat, j);
  float f[4];
  ReadFloats(j, ctx, f, 4);
  return {f[0], f[1], f[2], f[3]};
}

std::int64_t ReadEnum(const nlohmann::json& j, LoadContext& ctx, const EnumInfo* info) {
  if (info == nullptr) ctx.Fail("the field's enum type is not registered");
  if (!j.is_string()) Expected(ctx, "a name of " + info->fullName, j);
  const auto value = info->ValueOf(j.get<std::string>());
  // Tests whether the name was found, so an enumerator equal to 0 passes.
  if (!value) {
    ctx.Fail(DescribeJson(j) + " is not a " + info->fullName + " (" + info->NameList() + ")");
  }
  return *value;
}

void WriteSigned(std::int64_t v, std::string& out) { out += std::to_string(v); }
void WriteUnsigned(std::uint64_t v, std::string& out) { out += std::to_string(v); }
void WriteFloat(float v, std::string& out) { WriteShortest(v, out); }
void WriteDouble(double v, std::string& out) { WriteShortest(v, out); }

void WriteQuoted(const std::string& v, std::string& out) {
  // Invalid UTF-8 becomes U+FFFD; the default handler would throw.
  out += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteFloats(const float* v, int count, std::string& out) {
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i != 0) out += ", ";
    WriteFloat(v[i], out);
  }
  out += ']';
}

void WriteEnum(std::int64_t v, const EnumInfo* info, std::string& out) {
  // An unregistered type or unnamed value is written as its number, where ReadEnum would fail.
  const std::string* name = info ? info->NameOf(v) : nullptr;
  if (name) {
    out += *name;
  } else {
    WriteSigned(v, out);
  }
}

}  // namespace eng::codec
