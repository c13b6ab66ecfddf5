#pragma once
// A place in a parsed JSON document and the path that leads to it, so that every fault found
// while reading can be one line naming the file and the field: "file: buildings[3].height: ...".
// Readers throw eng::DataError; a cursor never outlives the document it points into.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/vec3.h"

namespace game {

class JsonCursor {
 public:
  // Numbers beyond this are taken for a typo: the city is a few hundred metres across.
  static constexpr float kMaxMagnitude = 1e5f;

  JsonCursor(const nlohmann::json& root, const std::string& file);

  const nlohmann::json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  [[noreturn]] void Fail(const std::string& what) const;

  // --- objects ---
  void ExpectObject() const;
  bool Has(std::string_view key) const;
  // A member that must be there.
  JsonCursor Member(std::string_view key) const;
  // A member that names no field is a fault: a misspelt key would otherwise be ignored.
  void ExpectOnly(std::initializer_list<std::string_view> keys) const;

  // --- arrays ---
  // The array's length; fewer than minItems items is a fault.
  std::size_t ArraySize(std::size_t minItems = 0) const;
  JsonCursor Item(std::size_t index) const;

  // --- values ---
  float Float() const;  // finite and within kMaxMagnitude
  float Positive() const;
  int Int() const;
  std::uint64_t UInt64() const;
  std::string String() const;                    // not empty
  eng::Vec3 Vec3() const;                        // [x, y, z]
  void Pair(float& first, float& second) const;  // [a, b]

 private:
  JsonCursor(const nlohmann::json& value, std::string path, const std::string& file);
  void ExpectKind(bool ok, const char* wanted) const;

  const nlohmann::json* value_;
  std::string path_;
  const std::string* file_;
};

}  // namespace game
