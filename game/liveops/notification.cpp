/*
 * Keeps one instance and, at its Start, asks for missing permissions, registers the channel and
 * schedules the reminder on it. The reminder's times come from the local clock plus fixed offsets.
 * Awake must settle the instance slot first, because Start uses it to turn copies away.
 */
#include "game/liveops/notification.h"

#include "engine/core/world.h"
#include "platform/services/notifications.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::Notification, "Game.Notification", SF_BASES(eng::Component));

namespace game {

void Notification::Awake() {
  if (!eng::InstanceSlotOf<Notification>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
  }
}

void Notification::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void Notification::Start() {
  if (eng::CurrentInstance<Notification>(world()) != this) return;
  platform::ServiceHub& services = quarlo::LocalServices(world());
  platform::Notifications& phone = services.notifications();
  // Asked without waiting for the answers: a refused permission only keeps it from showing.
  for (const char* permission : {kPostNotifications, kUseExactAlarm}) {
    // A permission already held is not asked for again.
    if (!phone.HasPermission(permission)) phone.RequestPermission(permission);
  }
  phone.RegisterChannel({kChannelId, "Default Channel", 3, "Generic Notification"});

  platform::LocalNotification reminder;
  reminder.title = "Skitterfall";
  reminder.text = "The city needs its hero. Swing back in!";
  reminder.smallIcon = "icon";
  reminder.largeIcon = "logo";
  reminder.intentData = "Ehe";
  // A start at 10:00 makes the reminder due at 10:00 the next day, then at 11:00 and so on;
  // another start before then moves the due time on.
  reminder.fireTime = platform::AddSeconds(services.localNow(), kFirstDueSeconds);
  reminder.repeatIntervalSeconds = kRepeatSeconds;
  phone.SendNotificationWithExplicitId(reminder, kChannelId, kReminderId);

  phone.LastIntentData();  // the game does nothing with the intent that opened it
}

}  // namespace game
