#include "game/ui/login_manager.h"

#include <optional>
#include <string>

#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/time_manager.h"
#include "game/liveops/local_date.h"
#include "game/player/player/player_spawner.h"

namespace game {
namespace {

void BeginDay(eng::World& world, int count) {
  eng::Prefs::SetString(world, LoginManager::kLastDayKey, NowText(world));
  eng::Prefs::SetInt(world, LoginManager::kCountKey, count);
  eng::Prefs::SetInt(world, LoginManager::kClaimedKey, 0);
}

// Past the run the count cycles 8 to 14; a larger stored count (the store is not trusted) joins
// the cycle instead of running on toward overflow.
int NextCount(int count) { return count >= 14 ? 8 : count + 1; }

}  // namespace

int LoginManager::GetCountDayLogin(const eng::World& world) { return LoginDayCount(world); }

bool LoginManager::CheckClaimedLogin(eng::World& world) {
  if (!eng::Prefs::HasKey(world, kLastDayKey)) {
    BeginDay(world, 0);
    return false;
  }
  const std::optional<platform::LocalDateTime> began =
      ReadStoredDateTime(eng::Prefs::GetString(world, kLastDayKey));
  if (eng::Prefs::GetInt(world, kClaimedKey, 0) != 1) {
    // An unreadable start is a new day: the unclaimed day now begins today, so that its claim
    // is not taken for a claim of some other date at the next check.
    if (!began) eng::Prefs::SetString(world, kLastDayKey, NowText(world));
    return false;
  }
  // The whole date counts: the same day of another month is another day.
  if (began && platform::SameDate(*began, LocalNow(world))) return true;
  BeginDay(world, NextCount(GetCountDayLogin(world)));
  return false;
}

void LoginManager::CheckLogin7Day() {
  if (GetCountDayLogin(world()) > kLastDueCount) return;
  const TimeManager* time = TimeManager::instance(world());
  if (time && time->pause) return;
  const bool claimed = CheckClaimedLogin(world());
  if (eng::GameObject* popup = PopupLogin.Get()) popup->SetActive(!claimed);
}

void LoginManager::SetCountLogin() { CountLogin = GetCountDayLogin(world()); }

void LoginManager::Start() {
  SetCountLogin();
  if (eng::Prefs::GetInt(world(), PlayerSpawner::kFirstTimeKey, 0) != 0) CheckLogin7Day();
}

}  // namespace game

SF_REGISTER(game::LoginManager, "Game.LoginManager", SF_BASES(eng::Component));
SF_OPERATIONS(game::LoginManager, eng::Component,
              eng::op("CheckLogin7Day", &game::LoginManager::CheckLogin7Day),
              eng::op("SetCountLogin", &game::LoginManager::SetCountLogin))
