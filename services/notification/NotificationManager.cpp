/*
 * Keeps one process-wide back end and channel list, and forwards notification calls to that back
 * end. initialize registers the channels with the device and creates the back end; before that,
 * and after reset, the forwarding calls do nothing. A notification travels from the manager to the
 * Android back end, which turns its delay into a fire time and schedules it with the device
 * service.
 */
#include "services/notification/NotificationManager.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/testing/ResetRegistry.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"

namespace {
// A null platform is the mark of "not initialized" that hasPlatform and the forwarding calls test.
struct State {
    std::vector<NotificationChannel> channels;
    std::unique_ptr<INotificationPlatform> platform;
};
// Built on first use, so it does not depend on the order in which static objects are set up.
State& state() {
    static State s;
    return s;
}
}  // namespace

WM_HARNESS_RESET(NotificationManager, [] { NotificationManager::reset(); });

NotificationChannel::NotificationChannel(std::string _id, std::string _name, std::string _description,
                                         NotificationStyle _style, bool _showsBadge, bool _showLights, bool _vibrates,
                                         bool _highPriority, PrivacyMode _privacy,
                                         const std::optional<std::vector<int64_t>>& pattern)
    : id(std::move(_id)),
      name(std::move(_name)),
      description(std::move(_description)),
      showsBadge(_showsBadge),
      showLights(_showLights),
      vibrates(_vibrates),
      highPriority(_highPriority),
      style(_style),
      privacy(_privacy) {
    // Narrowed to 32 bits for keeping; initialize widens the values again for the device service.
    // No pattern stays distinct from an empty one.
    if (pattern) vibrationPattern = std::vector<int32_t>(pattern->begin(), pattern->end());
}

void AndroidNotificationPlatform::sendNotification(const NotificationData& data) {
    // Works on the real type behind the reference: an iOSNotificationData gives null here and is
    // refused.
    const auto* android = dynamic_cast<const AndroidNotificationData*>(&data);
    if (!android) {
        TLib::Console::error("sendNotification: not an Android notification");
        return;
    }
    engine::platform::ScheduledNotification n;
    n.channelId = android->channelId;
    n.title = android->title;
    n.body = android->body;
    // The delay becomes a moment: at 12:00, an interval of two hours fires at 14:00. With repeat
    // set, the same two hours are also the period.
    n.fireTime = engine::Clock::now().add(android->interval);
    if (android->repeat) n.repeatInterval = android->interval;
    n.smallIcon = kSmallIcon;
    n.largeIcon = kLargeIcon;
    engine::platform::LocalNotifications::schedule(std::move(n));
}

void AndroidNotificationPlatform::cancelNotification(int id) { engine::platform::LocalNotifications::cancel(id); }
void AndroidNotificationPlatform::dismissNotification(int id) { engine::platform::LocalNotifications::dismiss(id); }
void AndroidNotificationPlatform::cancelAllScheduledNotifications() {
    engine::platform::LocalNotifications::cancelAllScheduled();
}
void AndroidNotificationPlatform::dismissAllDisplayedNotifications() {
    engine::platform::LocalNotifications::dismissAllDisplayed();
}
void AndroidNotificationPlatform::cancelAllNotifiCations() {
    engine::platform::LocalNotifications::cancelAllScheduled();
    engine::platform::LocalNotifications::dismissAllDisplayed();
}

// A second call replaces the channel list and the back end.
void NotificationManager::initialize(const std::vector<NotificationChannel>& channels) {
    for (const auto& c : channels) {
        engine::platform::NotificationChannelInfo info;
        info.id = c.id;
        info.name = c.name;
        info.description = c.description;
        // The enum's numbers are passed on as they are, so Popup arrives as 4 and Default as 3.
        // Renumbering the enum would change what the device is told.
        info.importance = static_cast<int>(c.style);
        info.highPriority = c.highPriority;
        info.showsBadge = c.showsBadge;
        info.showLights = c.showLights;
        info.vibrates = c.vibrates;
        if (c.vibrationPattern)
            info.vibrationPattern = std::vector<int64_t>(c.vibrationPattern->begin(), c.vibrationPattern->end());
        info.lockScreenVisibility = static_cast<int>(c.privacy);
        engine::platform::LocalNotifications::registerChannel(std::move(info));
    }
    state().channels = channels;
    state().platform = std::make_unique<AndroidNotificationPlatform>();
    // Must follow the creation of the back end, since the call is forwarded and would otherwise do
    // nothing.
    cancelAllNotifications();
    // Announced last, so listeners already find channels() and hasPlatform() up to date.
    initialized()(channels);
}

const std::vector<NotificationChannel>& NotificationManager::channels() { return state().channels; }
bool NotificationManager::hasPlatform() { return static_cast<bool>(state().platform); }

// Passed by reference to keep the derived type, which the back end's cast depends on.
void NotificationManager::sendNotification(const NotificationData& data) {
    if (auto& p = state().platform) p->sendNotification(data);
}
void NotificationManager::cancelNotification(int id) {
    if (auto& p = state().platform) p->cancelNotification(id);
}
void NotificationManager::dismissNotification(int id) {
    if (auto& p = state().platform) p->dismissNotification(id);
}
void NotificationManager::cancelAllScheduledNotifications() {
    if (auto& p = state().platform) p->cancelAllScheduledNotifications();
}
void NotificationManager::dismissAllDisplayedNotifications() {
    if (auto& p = state().platform) p->dismissAllDisplayedNotifications();
}
void NotificationManager::cancelAllNotifications() {
    if (auto& p = state().platform) p->cancelAllNotifiCations();
}

engine::Tap<std::vector<NotificationChannel>>& NotificationManager::initialized() {
    static engine::Tap<std::vector<NotificationChannel>> tap;
    return tap;
}

// Drops the channels and the back end together. Listeners of initialized() stay, as the tap lives
// outside State, and notifications already given to the device are not cancelled.
void NotificationManager::reset() { state() = State{}; }
