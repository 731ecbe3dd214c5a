#pragma once
// Local-notification channels. The platform back end comes with the
// platform services; until then a channel is only kept, and the start-up
// cancels what is pending through NotificationHelper.
#include <string>
#include <vector>

#include "engine/core/Tap.h"

struct NotificationChannel {
    NotificationChannel(std::string _id, std::string _name, std::string _description)
        : id(std::move(_id)), name(std::move(_name)), description(std::move(_description)) {}
    std::string id;
    std::string name;
    std::string description;
    bool showBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    int importance = 3;  // normal
};

class NotificationManager {
public:
    // Registers the channels, then cancels every pending notification.
    static void initialize(const std::vector<NotificationChannel>& channels);
    static const std::vector<NotificationChannel>& channels();

    // Every initialize(), with its channels.
    static engine::Tap<std::vector<NotificationChannel>>& initialized();
};
