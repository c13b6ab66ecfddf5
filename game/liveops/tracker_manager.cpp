#include "game/liveops/tracker_manager.h"

#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "sdk/core/console/i_firebase_tracking.h"

namespace game {
namespace {

std::vector<std::string>& Sent() {
  static std::vector<std::string> sent;
  return sent;
}

void Track(std::string name) {
  if (!quarlo::IFirebaseTracking::Exist()) return;
  eng::Log::Info("[Tracker] " + name);
  Sent().push_back(std::move(name));
}

// The combat actions by index; "NONE" is never sent as a value.
constexpr std::array<std::string_view, 2> kCombatActions = {"NONE", "_swing"};

}  // namespace

void TrackerManager::SendUnlockSkin() { Track("unlock_skin"); }

void TrackerManager::SendCombatSystem(int actionIndex) {
  if (!quarlo::IFirebaseTracking::Exist()) return;
  std::string record = "combat_system";
  const bool known = actionIndex >= 0 && actionIndex < static_cast<int>(kCombatActions.size());
  if (!known) {
    eng::Log::Warning("[Tracker] combat_system: action " + std::to_string(actionIndex) +
                      " is not in the action list; sent without action_name");
  } else if (actionIndex > 0) {
    record += " action_name=";
    record += kCombatActions[static_cast<std::size_t>(actionIndex)];
  }
  Track(std::move(record));
}

const std::vector<std::string>& TrackerManager::sentEvents() { return Sent(); }
void TrackerManager::ClearSentEvents() { Sent().clear(); }

}  // namespace game
