#include "services/notification/NotificationManager.h"

#include "services/notification/NotificationHelper.h"

namespace {
std::vector<NotificationChannel>& registered() {
    static std::vector<NotificationChannel> c;
    return c;
}
}  // namespace

void NotificationManager::initialize(const std::vector<NotificationChannel>& channels) {
    for (const auto& c : channels) {
        bool known = false;
        for (auto& r : registered())
            if (r.id == c.id) {
                r = c;
                known = true;
            }
        if (!known) registered().push_back(c);
    }
    initialized()(channels);
    NotificationHelper::cancelAllNotify();
}

const std::vector<NotificationChannel>& NotificationManager::channels() { return registered(); }

engine::Tap<std::vector<NotificationChannel>>& NotificationManager::initialized() {
    static engine::Tap<std::vector<NotificationChannel>> tap;
    return tap;
}
