/*
 * Turns a JSON value into indented text. Write walks the value recursively, appending to one
 * shared string and adding two spaces of indent per level, and Escaped handles keys and string
 * values.
 */
#include "sdk/adjust/json_utility.h"

namespace quarlo::adjust {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Works byte by byte: the bytes of a multi-byte UTF-8 character match no case and pass through
  // whole.
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void Write(const nlohmann::json& value, const std::string& indent, std::string& out) {
  if (value.is_null()) {
    out += "null";
  } else if (value.is_string()) {
    out += '"' + Escaped(value.get<std::string>()) + '"';
  } else if (value.is_boolean()) {
    out += value.get<bool>() ? "true" : "false";
  } else if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    const std::string inner = indent + "  ";
    out += object ? "{\n" : "[\n";
    // Counts down the entries so that a comma follows each one but the last.
    std::size_t left = value.size();
    for (auto it = value.begin(); it != value.end(); ++it) {
      out += inner;
      // Only objects have keys; the library throws when key() is asked of an array's iterator.
      if (object) out += '"' + Escaped(it.key()) + "\": ";
      Write(it.value(), inner, out);
      if (--left > 0) out += ',';
      out += '\n';
    }
    out += indent + (object ? "}" : "]");
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string JsonUtility::PrettyFormatJson(const nlohmann::json& dict) {
  // This holds for the outermost value only: a null inside an object is written as null.
  if (dict.is_null() || (dict.is_object() && dict.empty())) return "{}";
  std::string out;
  Write(dict, "", out);
  return out;
}

}  // namespace quarlo::adjust
