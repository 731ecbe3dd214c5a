/*
 * Turns a pair of text keys and an end time into a one-off notification for NotificationManager,
 * and clears all notifications while telling listeners how many there were. Both reminders share
 * send(), which drops the request silently when the current scene does not qualify.
 */
#include "services/notification/NotificationHelper.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/time/Clock.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/scene/GameSceneManager.h"
#include "services/notification/NotificationManager.h"

namespace {
void send(eString title, eString body, engine::DateTime endTime) {
    if (!GameSceneManager::isInstantiated()) return;
    const std::string& scene = GameSceneManager::instance()->currentSceneName();
    if (scene.empty() || scene == eScene::Start || scene == eScene::Init) return;
    AndroidNotificationData data;
    data.title = StringHelper::get(title);
    data.body = StringHelper::get(body);
    // The manager takes a delay, not a moment: an end time of 18:00 asked for at 17:30 gives 30
    // minutes.
    data.interval = endTime - engine::Clock::now();
    data.repeat = false;
    data.channelId = NotificationManager::defaultChannel;
    NotificationManager::sendNotification(data);
}
}  // namespace

void NotificationHelper::cancelAllNotify() {
    // Counted before the cancel, which empties both lists: two scheduled and one displayed report
    // 3. Without a back end the cancel does nothing, so 0 is reported.
    const int pending = static_cast<int>(engine::platform::LocalNotifications::scheduled().size() +
                                         engine::platform::LocalNotifications::displayed().size());
    const bool live = NotificationManager::hasPlatform();
    NotificationManager::cancelAllNotifications();
    cancelled()(live ? pending : 0);
}

void NotificationHelper::sendDailyReserveNotify(engine::DateTime endTime) {
    send(eString::DailyReserveNotifyTitle, eString::DailyReserveNotifyDesc, endTime);
}

void NotificationHelper::sendAquariumHeartNotify(engine::DateTime endTime) {
    send(eString::TidewellNotifyTitle, eString::AquariumGoldeNotifyDesc, endTime);
}

engine::Tap<int>& NotificationHelper::cancelled() {
    static engine::Tap<int> tap;
    return tap;
}
