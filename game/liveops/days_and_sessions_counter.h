#pragma once
// Counts the days on which the game was started, all starts, and the starts of the current day,
// in the preference store. It lives on a persistent object and counts once, at its first frame,
// which comes before the game scene loads; a copy that comes with a later load of the loading
// scene removes itself, so a reload is not taken for a new start. The counts reach disk with the
// store's next save.
#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class DaysAndSessionsCounter : public eng::Component {
  SF_TYPE(DaysAndSessionsCounter)

  static constexpr const char* kDaysKey = "days";
  static constexpr const char* kSessionsKey = "sessions";
  static constexpr const char* kTodaySessionKey = "todaySession";
  static constexpr const char* kLastSessionDayKey = "last_Session_Day";

  static DaysAndSessionsCounter* instance(const eng::World& world) {
    return eng::CurrentInstance<DaysAndSessionsCounter>(world);
  }

  int days = 0;
  int sessions = 0;
  int todaySession = 0;
  bool clearOnStart = false;  // a developer switch: every start is the first

  template <class V>
  void Fields(V& v) {
    v("clearOnStart", clearOnStart);
  }

  void IncreaseDays();
  void IncreaseSessions();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string today_;
};

}  // namespace game
