#pragma once
// Indented JSON text of a decoded JSON value, as the attribution console shows responses.
#include <string>

#include <nlohmann/json.hpp>

namespace quarlo::adjust {

class JsonUtility {
 public:
  // A null or empty object gives "{}".
  static std::string PrettyFormatJson(const nlohmann::json& dict);
};

}  // namespace quarlo::adjust
