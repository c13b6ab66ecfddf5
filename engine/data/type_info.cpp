/*
 * Answers whether a type is, derives from or implements another by searching its bases depth
 * first.
 */
#include "engine/data/type_info.h"

#include <algorithm>

namespace eng {

bool TypeInfo::IsA(std::string_view name) const {
  if (fullName == name) return true;
  if (std::find(interfaces.begin(), interfaces.end(), name) != interfaces.end()) return true;
  for (const TypeInfo* base : bases) {
    if (base->IsA(name)) return true;
  }
  return false;
}

bool TypeInfo::IsA(const TypeInfo& base) const {
  // Types compare by address, which relies on each one having a single TypeInfo.
  if (this == &base) return true;
  for (const TypeInfo* b : bases) {
    if (b->IsA(base)) return true;
  }
  return false;
}

}  // namespace eng
