#pragma once
// The game's local notifications: the cancel made at every pause, resume
// and quit, and the two reminders (built, with no caller in this game).
#include "engine/core/Tap.h"
#include "engine/time/DateTime.h"

class NotificationHelper {
public:
    // Cancels every scheduled and displayed notification of the game.
    static void cancelAllNotify();
    // One reminder at endTime; nothing while no scene, the start or the init scene is current.
    static void sendDailyReserveNotify(engine::DateTime endTime);
    static void sendAquariumHeartNotify(engine::DateTime endTime);

    // Every cancelAllNotify(), with the number of notifications it cancelled.
    static engine::Tap<int>& cancelled();
};
