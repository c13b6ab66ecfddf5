/*
 * Converts dependency statuses to names and back by searching one table, so both directions use
 * the same spelling.
 */
#include "platform/services/dependency_status.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// A new status needs a row and a larger array size; without the row it prints as
// "UnavailableOther" and its own name is not recognised.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : kNames) {
    if (value == status) return name;
  }
  return "UnavailableOther";
}

// The match is exact, case included: "available" gives nothing, which a caller can tell apart from
// a real UnavailableOther.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace platform
