/*
 * Flattens interface hierarchies into lists of distinct names and shortens dotted type names.
 */
#include "engine/data/register_type.h"

#include <algorithm>

namespace eng::detail {

void AddInterface(const InterfaceInfo& info, std::vector<std::string>& out) {
  // Returning before the bases are visited keeps an interface inherited by two routes to one
  // entry.
  if (std::find(out.begin(), out.end(), info.fullName) != out.end()) return;
  out.emplace_back(info.fullName);
  for (const InterfaceInfo* base : info.bases) AddInterface(*base, out);
}

std::string_view ShortName(std::string_view fullName) {
  // "Game.SignalTower" gives "SignalTower".
  const auto dot = fullName.rfind('.');
  return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace eng::detail
