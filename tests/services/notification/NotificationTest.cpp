// Local notifications: the channel at start-up, sends, and the cancels.
#include <gtest/gtest.h>

#include "engine/platform/LocalNotifications.h"
#include "engine/testing/Harness.h"
#include "engine/time/Clock.h"
#include "services/notification/NotificationHelper.h"
#include "services/notification/NotificationManager.h"

using engine::platform::LocalNotifications;

namespace {
// Follows notifications from the manager and its helper down to the platform layer, whose lists of
// channels, scheduled and displayed entries the tests read back. Sends take effect only after
// initialize() has registered the channels, which also clears what was pending. Delivery is driven
// by handing deliverDue() a moment in time, so no test waits. A cancel announces through an event
// how many entries it removed.
AndroidNotificationData reminder(double minutes, bool repeat) {
    AndroidNotificationData d;
    d.title = "t";
    d.body = "b";
    d.interval = engine::TimeSpan::fromMinutes(minutes);
    d.repeat = repeat;
    d.channelId = NotificationManager::defaultChannel;
    return d;
}
}  // namespace

TEST(Notifications, NothingHappensBeforeTheChannelIsRegistered) {
    engine::testing::Harness h;
    NotificationManager::sendNotification(reminder(5, false));
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
    // Starts at -1 so that an announced count of 0 can be told from no announcement at all.
    int cancelled = -1;
    auto l = NotificationHelper::cancelled().listen([&](int n) { cancelled = n; });
    NotificationHelper::cancelAllNotify();
    EXPECT_EQ(cancelled, 0);
}

TEST(Notifications, InitializeRegistersTheChannelsAndCancelsWhatWasPending) {
    engine::testing::Harness h;
    // Left over from an earlier run of the game.
    LocalNotifications::schedule(
        {0, "channel_01", "old", "old", engine::Clock::now().addHours(1), std::nullopt, "", ""});
    // The order of this list is the order in which the channels are read back below.
    NotificationManager::initialize({
        NotificationChannel("channel_01", "Default_Channel", "Generic notifications"),
        NotificationChannel("c2", "Second", "With a pattern", NotificationChannel::NotificationStyle::NoSound, false,
                            true, true, true, NotificationChannel::PrivacyMode::Secret,
                            std::vector<int64_t>{100, 200, 300}),
    });
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
    const auto& ch = LocalNotifications::channels();
    // Stops the test here if a channel is missing, as the indexing below would run past the end.
    ASSERT_EQ(ch.size(), 2u);
    EXPECT_EQ(ch[0].id, "channel_01");
    EXPECT_EQ(ch[0].name, "Default_Channel");
    // The first channel was given only an id, a name and a description, so the values from here on
    // are the constructor's defaults.
    EXPECT_EQ(ch[0].importance, 4);
    EXPECT_TRUE(ch[0].showsBadge);
    EXPECT_FALSE(ch[0].showLights);
    EXPECT_TRUE(ch[0].vibrates);
    EXPECT_FALSE(ch[0].highPriority);
    EXPECT_EQ(ch[0].lockScreenVisibility, 1);
    EXPECT_FALSE(ch[0].vibrationPattern) << "no pattern registers without one";
    // NoSound registers as importance 2, and Secret as lock screen visibility -1.
    EXPECT_EQ(ch[1].importance, 2);
    EXPECT_EQ(ch[1].lockScreenVisibility, -1);
    EXPECT_EQ(ch[1].vibrationPattern, (std::vector<int64_t>{100, 200, 300}));
}

TEST(Notifications, ASendFiresOnceOrRepeatsAtItsInterval) {
    engine::testing::Harness h;
    NotificationManager::initialize({NotificationChannel("channel_01", "Default_Channel", "Generic notifications")});
    // Read once, before the sends. The exact comparisons below hold only while the clock stands
    // still between here and there.
    const engine::DateTime now = engine::Clock::now();
    NotificationManager::sendNotification(reminder(10, false));
    NotificationManager::sendNotification(reminder(30, true));
    ASSERT_EQ(LocalNotifications::scheduled().size(), 2u);
    EXPECT_EQ(LocalNotifications::scheduled()[0].fireTime, now.addMinutes(10));
    EXPECT_EQ(LocalNotifications::scheduled()[0].smallIcon, "icon_small");
    EXPECT_EQ(LocalNotifications::scheduled()[0].largeIcon, "icon_large");

    // Minute 31 lies past both first fire times, 10 and 30. The single one leaves the schedule,
    // and the repeating one moves on by its interval, from 30 to 60.
    LocalNotifications::deliverDue(now.addMinutes(31));
    EXPECT_EQ(LocalNotifications::displayed().size(), 2u);
    ASSERT_EQ(LocalNotifications::scheduled().size(), 1u) << "only the repeating one stays scheduled";
    EXPECT_EQ(LocalNotifications::scheduled()[0].fireTime, now.addMinutes(60));

    // Going to the background (or back, or quitting) removes both kinds.
    int cancelled = 0;
    auto l = NotificationHelper::cancelled().listen([&](int n) { cancelled = n; });
    NotificationHelper::cancelAllNotify();
    // Three is the repeating entry still scheduled plus the two already displayed.
    EXPECT_EQ(cancelled, 3);
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
    EXPECT_TRUE(LocalNotifications::displayed().empty());
}

TEST(Notifications, RemindersAreNotSentDuringStartUp) {
    engine::testing::Harness h;
    NotificationManager::initialize({NotificationChannel("channel_01", "Default_Channel", "Generic notifications")});
    // The channel is registered and the time lies two hours ahead, so neither a missing channel
    // nor a past moment explains the empty schedule.
    NotificationHelper::sendDailyReserveNotify(engine::Clock::now().addHours(2));
    NotificationHelper::sendAquariumHeartNotify(engine::Clock::now().addHours(2));
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
}
