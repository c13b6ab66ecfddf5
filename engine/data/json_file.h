#pragma once
// Reading data files. A file that cannot be read, does not parse or repeats a key inside one
// object is a DataError naming the file: a repeated key would otherwise drop the first value
// without a word.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// How deep arrays and objects may nest in a data file; deeper is a DataError. Ours nest a
// handful of levels; the bound keeps every walk over a value well inside the stack.
inline constexpr int kMaxJsonDepth = 256;

// display is the path as error lines show it. Numbers beyond the range of a double are
// DataErrors too, naming the field.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& display);
nlohmann::json ParseJson(const std::string& text, const std::string& display);

// A short rendering of a value for error lines: "big", 3.5, [1,2,3], {"y":90}, null; long
// values are cut to 40 characters, without rendering the rest.
std::string DescribeJson(const nlohmann::json& value);
// The article and kind for error lines: "a string", "an array", "a number".
const char* JsonKind(const nlohmann::json& value);

}  // namespace eng
