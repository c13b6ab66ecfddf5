#pragma once
// Indented JSON text of a decoded JSON value, as the attribution console shows responses.
#include <nlohmann/json.hpp>
#include <string>

namespace quarlo::adjust {

class JsonUtility {
 public:
  // A null or empty object gives "{}".
  static std::string PrettyFormatJson(const nlohmann::json& dict);
};

}  // namespace quarlo::adjust
