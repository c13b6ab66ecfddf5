#include "game/liveops/tracker_manager.h"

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

}  // namespace

void TrackerManager::SendUnlockSkin() { Track("unlock_skin"); }

const std::vector<std::string>& TrackerManager::sentEvents() { return Sent(); }
void TrackerManager::ClearSentEvents() { Sent().clear(); }

}  // namespace game
