#include "engine/data/json_file.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/data/data_error.h"

namespace eng {
namespace {

constexpr std::size_t kDescribeLimit = 40;
// A field path longer than this (deep nesting, long keys) is cut in error lines.
constexpr std::size_t kPathLimit = 80;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the file name says enough.
std::string WithoutExceptionId(const std::string& what) {
  if (what.empty() || what[0] != '[') return what;
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// Where the parser is, as a field path for error lines: gravity[1], objects[3].components.
class JsonPath {
 public:
  void Open(bool array) {
    Step();
    frames_.push_back({array, -1, {}});
  }
  void Close() {
    if (!frames_.empty()) frames_.pop_back();
  }
  void Key(const std::string& key) {
    if (!frames_.empty()) frames_.back().key = key;
  }
  // A scalar value, or the start of a nested one, takes the next place in an array.
  void Step() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  // Where a fault stopped the parser: the innermost array's next element is the one at fault,
  // since it never became a value.
  std::string Text() const {
    std::string out;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) {
        const long long index = f.index + (i + 1 == frames_.size() ? 1 : 0);
        if (index >= 0) out += "[" + std::to_string(index) + "]";
      } else if (!f.key.empty()) {
        out += (out.empty() ? "" : ".") + f.key;
      }
      if (out.size() > kPathLimit) return out.substr(0, kPathLimit) + "...";
    }
    return out;
  }

 private:
  struct Frame {
    bool array;
    long long index;
    std::string key;
  };
  std::vector<Frame> frames_;
};

// Checks a text in one pass of the library's event reader before the value is built: depth,
// keys repeated in one object, numbers beyond a double, syntax. Each fault is one DataError
// naming the field where the reader stopped. The library's own checking parse (a callback per
// event) rebuilds its array at every element and is quadratic in a long list, so the value is
// built afterwards by the plain parse, which is linear.
class JsonChecker {
 public:
  using json = nlohmann::json;
  explicit JsonChecker(const std::string& display) : display_(display) {}

  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool number_integer(json::number_integer_t) { return Scalar(); }
  bool number_unsigned(json::number_unsigned_t) { return Scalar(); }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    if (!std::isfinite(value)) Fail("invalid JSON: number overflow parsing '" + text + "'");
    return Scalar();
  }
  bool string(json::string_t&) { return Scalar(); }
  bool binary(json::binary_t&) { return Scalar(); }
  bool start_object(std::size_t) { return Open(false); }
  bool end_object() {
    if (!keys_.empty()) keys_.pop_back();
    return Close();
  }
  bool start_array(std::size_t) { return Open(true); }
  bool end_array() { return Close(); }
  bool key(json::string_t& key) {
    path_.Key(key);
    if (!keys_.empty() && !keys_.back().insert(key).second) {
      throw DataError(display_ + ": key \"" + key + "\" appears twice in one object");
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    Fail("invalid JSON: " + WithoutExceptionId(e.what()));
    return false;
  }

 private:
  bool Scalar() {
    path_.Step();
    return true;
  }
  bool Open(bool array) {
    // The reader keeps its own stack, but everything that walks the value afterwards (copies,
    // loaders, error lines) recurses: refuse the depth here, once.
    if (depth_ >= kMaxJsonDepth) {
      Fail("nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    }
    ++depth_;
    path_.Open(array);
    if (!array) keys_.emplace_back();
    return true;
  }
  bool Close() {
    --depth_;
    path_.Close();
    return true;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    const std::string field = path_.Text();
    throw DataError(display_ + ": " + what + (field.empty() ? "" : " (field " + field + ")"));
  }

  const std::string& display_;
  JsonPath path_;
  std::vector<std::set<std::string>> keys_;  // one key set per open object
  int depth_ = 0;
};

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& display) {
  JsonChecker checker(display);
  nlohmann::json::sax_parse(text, &checker);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // The check above has seen every fault the parse can meet; this is a last guard.
    throw DataError(display + ": invalid JSON: " + WithoutExceptionId(e.what()));
  }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& display) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(display + ": cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(display + ": cannot read the file");
  return ParseJson(text.str(), display);
}

namespace {

// Writes value into out until out holds more than limit characters; each level of nesting adds
// a character, so the recursion is no deeper than the limit whatever the value's depth.
void DescribeInto(const nlohmann::json& value, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  if (value.is_array() || value.is_object()) {
    const bool array = value.is_array();
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
      if (!first) out += ',';
      first = false;
      if (!array) {
        DescribeInto(nlohmann::json(it.key()), out, limit);
        out += ':';
      }
      DescribeInto(*it, out, limit);
    }
    out += array ? ']' : '}';
    return;
  }
  if (value.is_string()) {
    // A long string is cut before it is quoted, so a huge one costs nothing.
    const std::string& s = value.get_ref<const std::string&>();
    const nlohmann::json head(s.substr(0, limit + 1));
    out += head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string DescribeJson(const nlohmann::json& value) {
  std::string text;
  DescribeInto(value, text, kDescribeLimit);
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
