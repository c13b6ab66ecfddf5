#pragma once
// The seven-day login: which login day the player is on and whether today's reward was taken,
// kept in the preference store, and whether the popup is due. A login day lasts from the check
// that began it until a check on a later calendar date after its reward was claimed; an unclaimed
// day stays the current one. The run ends for good once the count passes the seventh day.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/login_check.h"
#include "game/liveops/login_day_count.h"

namespace game {

class LoginManager : public eng::Component, public ISevenDayLoginCheck {
  SF_TYPE(LoginManager)

  static constexpr const char* kCountKey = kLoginDayCountKey;
  static constexpr const char* kClaimedKey = "LOGIN7DAY_CLAIMED";
  static constexpr const char* kLastDayKey = "LOGIN7DAY_LAST_DAY_PLAY";
  static constexpr int kLastDueCount = 6;

  eng::Ref<eng::GameObject> PopupLogin;
  int CountLogin = 0;

  template <class V>
  void Fields(V& v) {
    v("PopupLogin", PopupLogin);
  }

  // The stored login day, 0 on the first; a stored value below 0 reads as 0.
  static int GetCountDayLogin(const eng::World& world);
  // Whether today's reward was already claimed; on a new date after a claim, starts the next
  // login day first (and answers false).
  static bool CheckClaimedLogin(eng::World& world);
  // Shows the popup when a reward is due, hides it when today's was claimed; nothing while the
  // game is paused or once the run is over.
  void CheckLogin7Day() override;
  void SetCountLogin();

  void Start() override;
};

}  // namespace game
