#pragma once
// Local notifications of the device. The notification service (channels,
// scheduled reminders) comes with the platform services; until then nothing
// is pending and a cancel only announces itself on its tap.
#include "engine/core/Tap.h"

class NotificationHelper {
public:
    // Cancels every pending local notification.
    static void cancelAllNotify();

    // Every cancelAllNotify(), with the number of notifications it cancelled.
    static engine::Tap<int>& cancelled();
};
