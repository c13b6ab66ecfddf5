#pragma once
// The phone's local notifications: permissions (granted by the scenario, or answered when asked),
// channels, scheduled notifications by id, and the intent of the notification that opened the
// game. Like the phone, it remembers across starts: with a state file set, granted permissions
// and scheduled notifications are kept there.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/local_clock.h"

namespace platform {

class ServiceHub;

struct NotificationChannel {
  std::string id;
  std::string name;
  int importance = 3;
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string intentData;
  LocalDateTime fireTime;
  long long repeatIntervalSeconds = 0;  // 0: once
};

struct ScheduledNotification {
  LocalNotification notification;
  std::string channel;
};

class Notifications {
 public:
  explicit Notifications(ServiceHub& hub);

  // Reads what an earlier start left there; an unreadable file is a warning and a fresh phone.
  void SetStateFile(const std::filesystem::path& file);

  bool HasPermission(std::string_view permission) const;
  // Not awaited by the game: the answer comes a latency later.
  void RequestPermission(std::string_view permission);

  void RegisterChannel(const NotificationChannel& channel);
  // A new notification under the next free id, which it returns.
  int SendNotification(const LocalNotification& notification, std::string_view channel);
  // Schedules under id, replacing what that id held.
  void SendNotificationWithExplicitId(const LocalNotification& notification,
                                      std::string_view channel, int id);
  void CancelNotification(int id);
  // The intent data of the notification that opened the game; empty when none did.
  std::string LastIntentData();

  const std::map<int, ScheduledNotification>& scheduled() const { return scheduled_; }
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

 private:
  void Schedule(const LocalNotification& notification, std::string_view channel, int id,
                std::string_view call);
  void Load();
  void Store() const;

  ServiceHub& hub_;
  std::filesystem::path stateFile_;
  std::set<std::string> granted_;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, ScheduledNotification> scheduled_;
};

}  // namespace platform
