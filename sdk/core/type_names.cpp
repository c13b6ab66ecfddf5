#include "sdk/core/type_names.h"

#include "sdk/core/events/event_type_info.h"

namespace quarlo {

std::string_view ShortTypeName(std::string_view fullName) {
  // Template arguments may hold dots or colons of their own; only the outer name counts.
  const std::string_view outer = fullName.substr(0, fullName.find('<'));
  const std::size_t dot = outer.rfind('.');
  if (dot != std::string_view::npos) return fullName.substr(dot + 1);
  const std::size_t colons = outer.rfind("::");
  if (colons != std::string_view::npos) return fullName.substr(colons + 2);
  return fullName;
}

namespace detail {
std::string EventFullName(const EventTypeInfo& info) { return info.fullName; }
}  // namespace detail

}  // namespace quarlo
