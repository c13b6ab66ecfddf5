#include "game/liveops/tracker_manager.h"

#include <array>
#include <deque>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/console/i_firebase_tracking.h"

namespace game {
namespace {

// The world's latest records, for the analytics service to read; older ones fall off the front
// so that a long run does not grow without bound.
struct SentRecords {
  static constexpr std::size_t kKept = 256;
  explicit SentRecords(eng::World&) {}
  std::deque<std::string> records;
};

void Track(std::string name) {
  if (!quarlo::IFirebaseTracking::Exist()) return;
  eng::Log::Info("[Tracker] " + name);
  eng::World* world = eng::World::CurrentOrNull();
  if (!world) return;
  std::deque<std::string>& records = world->Service<SentRecords>().records;
  if (records.size() == SentRecords::kKept) records.pop_front();
  records.push_back(std::move(name));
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

const std::deque<std::string>& TrackerManager::sentEvents() {
  static const std::deque<std::string> kNone;
  const eng::World* world = eng::World::CurrentOrNull();
  const SentRecords* sent = world ? world->FindService<SentRecords>() : nullptr;
  return sent ? sent->records : kNone;
}

void TrackerManager::ClearSentEvents() {
  eng::World* world = eng::World::CurrentOrNull();
  if (SentRecords* sent = world ? world->FindService<SentRecords>() : nullptr) {
    sent->records.clear();
  }
}

}  // namespace game
