#pragma once
// Local notifications: the channels registered at start-up and the platform
// back end behind INotificationPlatform. The game only ever cancels; the two
// reminder senders of NotificationHelper have no caller.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Tap.h"
#include "engine/time/TimeSpan.h"

struct NotificationChannel {
    enum class NotificationStyle : int { None = 0, NoSound = 2, Default = 3, Popup = 4 };
    enum class PrivacyMode : int { Secret = -1, Private = 0, Public = 1 };

    NotificationChannel(std::string _id, std::string _name, std::string _description)
        : id(std::move(_id)), name(std::move(_name)), description(std::move(_description)) {}
    NotificationChannel(std::string _id, std::string _name, std::string _description, NotificationStyle _style,
                        bool _showsBadge, bool _showLights, bool _vibrates, bool _highPriority, PrivacyMode _privacy,
                        const std::optional<std::vector<int64_t>>& pattern);

    std::string id;
    std::string name;
    std::string description;
    bool showsBadge = true;
    bool showLights = false;
    bool vibrates = true;
    bool highPriority = false;
    NotificationStyle style = NotificationStyle::Popup;
    PrivacyMode privacy = PrivacyMode::Public;
    std::optional<std::vector<int32_t>> vibrationPattern;
};

struct NotificationData {
    virtual ~NotificationData() = default;
    std::string title;
    std::string body;
    engine::TimeSpan interval;  // from now until it fires; also the repeat period
    bool repeat = false;
};
struct AndroidNotificationData : NotificationData {
    std::string channelId;
};
struct iOSNotificationData : NotificationData {
    std::string identifier;
    std::string subTitle;
};

class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;
    virtual void sendNotification(const NotificationData& data) = 0;
    virtual void cancelNotification(int notificationId) = 0;
    virtual void dismissNotification(int notificationId) = 0;
    virtual void cancelAllScheduledNotifications() = 0;
    virtual void dismissAllDisplayedNotifications() = 0;
    virtual void cancelAllNotifiCations() = 0;
};

// Over the device's notification service (engine::platform::LocalNotifications).
class AndroidNotificationPlatform : public INotificationPlatform {
public:
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_large";
    // Only AndroidNotificationData is sent; other data is refused with an error log.
    void sendNotification(const NotificationData& data) override;
    void cancelNotification(int notificationId) override;
    void dismissNotification(int notificationId) override;
    void cancelAllScheduledNotifications() override;
    void dismissAllDisplayedNotifications() override;
    void cancelAllNotifiCations() override;
};

// Process-wide: the back end lives for the whole run once made.
class NotificationManager {
public:
    static constexpr const char* defaultChannel = "channel_01";

    // Registers every channel, makes the back end, cancels all notifications.
    static void initialize(const std::vector<NotificationChannel>& channels);
    static const std::vector<NotificationChannel>& channels();
    static bool hasPlatform();

    // Forwarded to the back end; nothing happens before initialize.
    static void sendNotification(const NotificationData& data);
    static void cancelNotification(int notificationId);
    static void dismissNotification(int notificationId);
    static void cancelAllScheduledNotifications();
    static void dismissAllDisplayedNotifications();
    static void cancelAllNotifications();

    // Every initialize(), with its channels.
    static engine::Tap<std::vector<NotificationChannel>>& initialized();
    static void reset();
};

// The provisional notifications of the other phone platform: nothing here.
class IOSProvisionalNotification {
public:
    static bool isSupport() { return false; }
    static void initialize() {}
    static void sendNotification(const std::string&, const std::string&, const std::string&, int) {}
    static void cancleAllNotification() {}
};
