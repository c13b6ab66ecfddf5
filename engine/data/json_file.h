#pragma once
// Reading data files. A file that cannot be read, does not parse or repeats a key inside one
// object is a DataError naming the file: a repeated key would otherwise drop the first value
// without a word.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// display is the path as error lines show it.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& display);
nlohmann::json ParseJson(const std::string& text, const std::string& display);

// A short rendering of a value for error lines: "big", 3.5, [1,2,3], {"y":90}, null; long
// values are cut to 40 characters.
std::string DescribeJson(const nlohmann::json& value);
// The article and kind for error lines: "a string", "an array", "a number".
const char* JsonKind(const nlohmann::json& value);

}  // namespace eng
