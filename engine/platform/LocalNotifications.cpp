/*
 * Keeps channels, scheduled and displayed notifications in one process-wide state shared by the
 * static methods. Scheduling gives a notification its id, and delivery copies it to the displayed
 * list once its time has come.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>

#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {
struct State {
    std::vector<NotificationChannelInfo> channels;
    std::vector<ScheduledNotification> scheduled, displayed;
    int nextId = 1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

WM_HARNESS_RESET(LocalNotifications, [] { LocalNotifications::reset(); });

void LocalNotifications::registerChannel(NotificationChannelInfo channel) {
    auto& list = state().channels;
    // Registering an id again updates the channel, as the phone does.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != list.end()) *it = std::move(channel);
    else list.push_back(std::move(channel));
}

int LocalNotifications::schedule(ScheduledNotification n) {
    // An id the caller filled in is overwritten.
    n.id = state().nextId++;
    state().scheduled.push_back(std::move(n));
    return state().scheduled.back().id;
}

void LocalNotifications::cancel(int id) {
    std::erase_if(state().scheduled, [&](const auto& n) { return n.id == id; });
}
void LocalNotifications::dismiss(int id) {
    // A repeating notification is displayed once per delivery under one id, so this can remove
    // several entries.
    std::erase_if(state().displayed, [&](const auto& n) { return n.id == id; });
}
void LocalNotifications::cancelAllScheduled() { state().scheduled.clear(); }
void LocalNotifications::dismissAllDisplayed() { state().displayed.clear(); }

void LocalNotifications::deliverDue(DateTime now) {
    auto& s = state();
    std::vector<ScheduledNotification> kept;
    for (auto& n : s.scheduled) {
        if (n.fireTime > now) {
            kept.push_back(n);
            continue;
        }
        s.displayed.push_back(n);
        // Without a positive interval the notification leaves the schedule; a zero one would keep
        // the loop below from ending. Due at 10:00 and hourly, with now at 12:30, it is displayed
        // once, with 10:00, and moves to 13:00: the missed 11:00 and 12:00 add no entries.
        if (n.repeatInterval && *n.repeatInterval > TimeSpan()) {
            while (n.fireTime <= now) n.fireTime = n.fireTime.add(*n.repeatInterval);
            kept.push_back(n);
        }
    }
    s.scheduled = std::move(kept);
}

const std::vector<NotificationChannelInfo>& LocalNotifications::channels() { return state().channels; }
const std::vector<ScheduledNotification>& LocalNotifications::scheduled() { return state().scheduled; }
const std::vector<ScheduledNotification>& LocalNotifications::displayed() { return state().displayed; }
// Ids start from 1 again too.
void LocalNotifications::reset() { state() = State{}; }

}  // namespace engine::platform
