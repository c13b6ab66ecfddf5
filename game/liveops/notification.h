#pragma once
// Registers the reminder channel and schedules the reminder notification: due a day after the
// start and every hour after that. Each start replaces the one reminder under its fixed id, so
// the phone never piles up repeating reminders. Once per run, like the counter.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/data/register_type.h"

namespace game {

class Notification : public eng::Component {
  SF_TYPE(Notification)

  static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* kUseExactAlarm = "android.permission.USE_EXACT_ALARM";
  static constexpr const char* kChannelId = "channel_id";
  static constexpr int kReminderId = 1;
  static constexpr long long kFirstDueSeconds = 24 * 3600;
  static constexpr long long kRepeatSeconds = 3600;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
