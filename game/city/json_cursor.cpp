/*
 * Walks parsed JSON while keeping the path to the current value, so that a failed check can name
 * the file and the field. Member and Item return new cursors with a longer path; the readers check
 * the kind, then any limits, and report through Fail, which throws. A cursor holds pointers to the
 * JSON and the file name, so both must outlive it.
 */
#include "game/city/json_cursor.h"

#include <cmath>
#include <limits>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace game {

JsonCursor::JsonCursor(const nlohmann::json& root, const std::string& file)
    : value_(&root), file_(&file) {}

JsonCursor::JsonCursor(const nlohmann::json& value, std::string path, const std::string& file)
    : value_(&value), path_(std::move(path)), file_(&file) {}

void JsonCursor::Fail(const std::string& what) const {
  throw eng::DataError(*file_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
}

void JsonCursor::ExpectKind(bool ok, const char* wanted) const {
  if (!ok) {
    Fail(std::string("expected ") + wanted + ", got " + eng::JsonKind(*value_) + " " +
         eng::DescribeJson(*value_));
  }
}

void JsonCursor::ExpectObject() const { ExpectKind(value_->is_object(), "an object"); }

// False for a value that is not an object, rather than an error; Member and ExpectOnly are what
// report the wrong kind.
bool JsonCursor::Has(std::string_view key) const {
  return value_->is_object() && value_->contains(key);
}

JsonCursor JsonCursor::Member(std::string_view key) const {
  ExpectObject();
  const auto it = value_->find(key);
  const std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  // This cursor exists only to put the absent key's full path in the error. Fail throws, so the
  // end iterator is not dereferenced below.
  if (it == value_->end()) JsonCursor(*value_, path, *file_).Fail("missing");
  return JsonCursor(*it, path, *file_);
}

// Catches a misspelt optional key, which a caller asking only Has would take for an absent one.
void JsonCursor::ExpectOnly(std::initializer_list<std::string_view> keys) const {
  ExpectObject();
  for (const auto& [key, member] : value_->items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) Fail("unknown key \"" + key + "\"");
  }
}

std::size_t JsonCursor::ArraySize(std::size_t minItems) const {
  ExpectKind(value_->is_array(), "an array");
  const std::size_t n = value_->size();
  if (n < minItems) {
    Fail("needs at least " + std::to_string(minItems) + " item" + (minItems == 1 ? "" : "s") +
         ", has " + std::to_string(n));
  }
  return n;
}

// The caller must have checked that this is an array and that index is below its size, as
// ArraySize, Vec3 and Pair do; the const operator[] does not check.
JsonCursor JsonCursor::Item(std::size_t index) const {
  return JsonCursor((*value_)[index], path_ + "[" + std::to_string(index) + "]", *file_);
}

float JsonCursor::Float() const {
  ExpectKind(value_->is_number(), "a number");
  const double v = value_->get<double>();
  // Tested as a double, before the cast to float could round or overflow the value.
  if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude) {
    Fail("out of range: " + eng::DescribeJson(*value_));
  }
  return static_cast<float>(v);
}

float JsonCursor::Positive() const {
  const float v = Float();
  // Tested after the cast, so a tiny number such as 1e-60, which becomes 0 as a float, is refused
  // too.
  if (!(v > 0)) Fail("must be above 0, got " + eng::DescribeJson(*value_));
  return v;
}

int JsonCursor::Int() const {
  ExpectKind(value_->is_number_integer(), "a whole number");
  // The parser stores whole numbers of 0 or more as unsigned. Comparing those as 64-bit unsigned
  // keeps huge ones from turning negative and passing: 3000000000 is above 2147483647 and fails. A
  // number written 3.0 is not an integer here and was refused above.
  if (value_->is_number_unsigned()) {
    if (value_->get<std::uint64_t>() >
        static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      Fail("out of range: " + eng::DescribeJson(*value_));
    }
    return static_cast<int>(value_->get<std::uint64_t>());
  }
  const std::int64_t v = value_->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    Fail("out of range: " + eng::DescribeJson(*value_));
  }
  return static_cast<int>(v);
}

std::uint64_t JsonCursor::UInt64() const {
  // JSON built in code may hold a non-negative number as signed, so that form is accepted as well.
  ExpectKind(value_->is_number_unsigned() ||
                 (value_->is_number_integer() && value_->get<std::int64_t>() >= 0),
             "a whole number of 0 or more");
  return value_->get<std::uint64_t>();
}

std::string JsonCursor::String() const {
  ExpectKind(value_->is_string(), "a string");
  std::string s = value_->get<std::string>();
  if (s.empty()) Fail("must not be empty");
  return s;
}

eng::Vec3 JsonCursor::Vec3() const {
  ExpectKind(value_->is_array() && value_->size() == 3, "[x, y, z]");
  // Braces evaluate left to right, so the first bad component is the one reported, with its index
  // in the path.
  return {Item(0).Float(), Item(1).Float(), Item(2).Float()};
}

void JsonCursor::Pair(float& first, float& second) const {
  ExpectKind(value_->is_array() && value_->size() == 2, "[x, z]");
  first = Item(0).Float();
  second = Item(1).Float();
}

}  // namespace game
