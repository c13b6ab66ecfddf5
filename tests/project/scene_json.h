#pragma once
// Walking a shipped scene or template file as plain JSON, for the checks of the shipped data.
#include <nlohmann/json.hpp>
#include <string>

namespace scene_json {

using nlohmann::json;

// The object's list under key, or an empty one; a reference into the document, never a copy.
inline const json& ListOf(const json& object, const char* key) {
  static const json kNone = json::array();
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? *it : kNone;
}

// The object's first component of this type, or null.
inline const json* FindComponent(const json& object, const std::string& type) {
  for (const json& c : ListOf(object, "components")) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

}  // namespace scene_json
