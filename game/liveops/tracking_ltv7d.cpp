/*
 * Writes the seven-day revenue state as JSON text and reads it back. Reading is all or nothing:
 * one bad member rejects the whole text, so a caller never gets a half-filled state.
 */
#include "game/liveops/tracking_ltv7d.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace game {
namespace {

std::optional<float> FloatMember(const nlohmann::json& doc, const char* name) {
  const auto it = doc.find(name);
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  const float value = it->get<float>();
  // Tested after the narrowing to float, so a number that fits a double but not a float, such as
  // 1e39, is refused too.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string TrackingLTV7D::ToJson() const {
  // The ordered type keeps the members as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json doc;
  doc["ltv7d"] = ltv7d;
  doc["incremental_value"] = incremental_value;
  doc["incremental_value2"] = incremental_value2;
  doc["revenue_bin"] = revenue_bin;
  return doc.dump();
}

std::optional<TrackingLTV7D> TrackingLTV7D::FromJson(std::string_view text, int binCount) {
  // Without exceptions, bad text yields a discarded value, which is not an object and so fails the
  // next test.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const std::optional<float> ltv = FloatMember(doc, "ltv7d");
  const std::optional<float> step1 = FloatMember(doc, "incremental_value");
  const std::optional<float> step2 = FloatMember(doc, "incremental_value2");
  const auto bin = doc.find("revenue_bin");
  if (!ltv || !step1 || !step2 || bin == doc.end() || !bin->is_number_integer()) {
    return std::nullopt;
  }
  // Checked at full width before the cast: 4294967296 cut to an int first would pass as bin 0.
  const long long index = bin->get<long long>();
  if (index < 0 || index >= binCount) return std::nullopt;
  return TrackingLTV7D{*ltv, *step1, *step2, static_cast<int>(index)};
}

}  // namespace game
