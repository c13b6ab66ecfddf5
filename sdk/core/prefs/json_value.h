/*
 * Converts between JSON text and typed values. FromText parses and hands the result to Decode,
 * which picks its checks by the target type at compile time; ToText goes the other way. Failures
 * leave as exceptions derived from std::exception, which QuarloPrefs catches to fall back to its
 * default.
 */
#pragma once
// Strict JSON text <-> value conversion for typed preferences. Numbers must fit the target kind
// exactly as written (no silent truncation, no out-of-range casts); anything else throws.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace quarlo::json_value {

template <class T>
T Decode(const nlohmann::json& j) {
  // bool is also an integral type, so it must be tested first; in the next branch true would be
  // refused and 1 accepted.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // The parser's number kind decides, not the value: "5" passes, "5.0" is a floating number and
    // throws.
    if (!j.is_number_integer()) throw std::invalid_argument("expected a whole number");
    // The parser stores non-negative whole numbers as unsigned. For an 8-bit unsigned target 300
    // is above 255 and throws; comparing as uint64 also keeps values beyond the int64 range
    // intact.
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        throw std::out_of_range("number out of range");
      }
      return static_cast<T>(v);
    }
    const auto v = j.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (v < 0) throw std::out_of_range("number out of range");
      if (static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) {
        throw std::out_of_range("number out of range");
      }
    } else {
      if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        throw std::out_of_range("number out of range");
      }
    }
    return static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw std::invalid_argument("expected a number");
    const double v = j.get<double>();
    // Checked before the cast: 1e39 is finite as a double but above float's maximum of about
    // 3.4e38, so it throws for float.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
      throw std::out_of_range("number out of range");
    }
    return static_cast<T>(v);
  } else {
    return j.get<T>();
  }
}

template <class T>
T FromText(std::string_view text) {
  return Decode<T>(nlohmann::json::parse(text));
}

// The library writes a NaN or an infinity as null, which Decode refuses for a floating type.
template <class T>
std::string ToText(const T& value) {
  return nlohmann::json(value).dump();
}

}  // namespace quarlo::json_value
