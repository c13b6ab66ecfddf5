#include "engine/data/json_file.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/data/data_error.h"

namespace eng {
namespace {

constexpr std::size_t kDescribeLimit = 40;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the file name says enough.
std::string WithoutExceptionId(const std::string& what) {
  if (what.empty() || what[0] != '[') return what;
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& display) {
  // One key set per open object; a key seen twice in the same object is a fault.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) open.emplace_back();
    if (event == Event::object_end && !open.empty()) open.pop_back();
    if (event == Event::key && !open.empty() && repeated.empty()) {
      if (!open.back().insert(parsed.get<std::string>()).second) {
        repeated = parsed.get<std::string>();
      }
    }
    return true;
  };
  nlohmann::json out;
  try {
    out = nlohmann::json::parse(text, callback);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(display + ": invalid JSON: " + WithoutExceptionId(e.what()));
  }
  if (!repeated.empty()) {
    throw DataError(display + ": key \"" + repeated + "\" appears twice in one object");
  }
  return out;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& display) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(display + ": cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(display + ": cannot read the file");
  return ParseJson(text.str(), display);
}

std::string DescribeJson(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kDescribeLimit) {
    // Cut on a character boundary so the error line stays valid UTF-8.
    std::size_t cut = kDescribeLimit - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

const char* JsonKind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
      break;
  }
  return "an unreadable value";
}

}  // namespace eng
