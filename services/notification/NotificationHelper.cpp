#include "services/notification/NotificationHelper.h"

void NotificationHelper::cancelAllNotify() { cancelled()(0); }

engine::Tap<int>& NotificationHelper::cancelled() {
    static engine::Tap<int> tap;
    return tap;
}
