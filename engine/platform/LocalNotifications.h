#pragma once
// The device's local-notification service: channels, scheduled reminders and
// the ones on display. The desktop has none, so this service records what it
// is asked for (tests read it); a scheduled reminder whose time has come is
// not shown by anything.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine::platform {

struct NotificationChannelInfo {
    std::string id, name, description;
    int importance = 4;
    bool highPriority = false, showsBadge = true, showLights = false, vibrates = true;
    std::optional<std::vector<int64_t>> vibrationPattern;
    int lockScreenVisibility = 1;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId, title, body;
    DateTime fireTime;
    std::optional<TimeSpan> repeatInterval;
    std::string smallIcon, largeIcon;
};

class LocalNotifications {
public:
    static void registerChannel(NotificationChannelInfo channel);
    // The notification's id.
    static int schedule(ScheduledNotification notification);
    static void cancel(int id);
    static void dismiss(int id);
    static void cancelAllScheduled();
    static void dismissAllDisplayed();
    // Shows every scheduled one due at `now` (what the phone would do; tests move time with it).
    static void deliverDue(DateTime now);

    static const std::vector<NotificationChannelInfo>& channels();
    static const std::vector<ScheduledNotification>& scheduled();
    static const std::vector<ScheduledNotification>& displayed();
    static void reset();
};

}  // namespace engine::platform
