#pragma once
// A field that names an object template: {"template": "Thug"}, or null. Reading checks that the
// template exists, so a misspelt name fails at load rather than at the first spawn.
#include <string>
#include <utility>

#include "engine/data/field_codec.h"

namespace eng {

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

 private:
  std::string name_;
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(const nlohmann::json& j, TemplateRef& v, LoadContext& ctx);
  static void Write(const TemplateRef& v, std::string& out);
};

}  // namespace eng
