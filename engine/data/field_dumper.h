#pragma once
// The field visitor behind the console's dumps: one "name: value" line per field, in field order.
// Nested structs and lists are written inline ({a: 1, b: 2}, [1, 2]). A secret field shows only
// its last four characters ("****abcd"); a value of four characters or fewer is fully masked.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field_codec.h"
#include "engine/data/field_flags.h"

namespace eng {

std::string MaskSecret(std::string_view text);

// Appends the text of one value, masked when flags say it is secret.
template <class T>
void WriteFieldText(const T& value, FieldFlag flags, std::string& out) {
  if (!HasFlag(flags, FieldFlag::Secret)) {
    FieldCodec<T>::Write(value, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    codec::WriteQuoted(MaskSecret(value), out);
  } else {
    std::string text;
    FieldCodec<T>::Write(value, text);
    out += MaskSecret(text);
  }
}

class FieldDumper {
 public:
  // The visitor only reads; Fields is declared non-const because the same list also loads.
  template <class T>
  void operator()(std::string_view name, T& field, FieldFlag flags = FieldFlag::None) {
    static_assert(HasFieldCodec<T>, "no FieldCodec for this field type");
    std::string line(name);
    line += ": ";
    WriteFieldText(field, flags, line);
    lines_.push_back(std::move(line));
  }

  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string> TakeLines() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// Writes "{name: value, ...}" for a nested struct.
class InlineFieldWriter {
 public:
  explicit InlineFieldWriter(std::string& out) : out_(out) {}

  template <class T>
  void operator()(std::string_view name, T& field, FieldFlag flags = FieldFlag::None) {
    out_ += first_ ? "" : ", ";
    first_ = false;
    out_ += name;
    out_ += ": ";
    WriteFieldText(field, flags, out_);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

template <class T>
std::vector<std::string> DumpStructFields(const T& value) {
  FieldDumper dumper;
  const_cast<T&>(value).Fields(dumper);
  return dumper.TakeLines();
}

}  // namespace eng
