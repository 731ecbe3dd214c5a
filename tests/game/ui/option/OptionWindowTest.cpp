// The option window through its buttons: the switches store and apply the
// settings; a language picked from the list asks, then reloads the game
// through "LoadData", after which the texts are in that language and the
// timed works kept their time; links go through the URL opener.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UrlOpener.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserSettingDB.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/option/UIOptionWindow.h"
#include "tests/support/PlayFixture.h"

namespace {

using gametest::PlayFixture;

UIOptionWindow* openOptions(PlayFixture& f) {
    auto* w = dynamic_cast<UIOptionWindow*>(WindowHelper::openOptionWindow(std::make_shared<UIOptionWindowCreateData>()));
    f.seconds(0.6f);
    return w;
}

UILanguageLayoutGroupItem* languageCell(UIOptionWindow* w, eLanguage language) {
    for (const auto& ref : w->m_uiLanguageLayoutGroup->getItemEnumerator())
        if (auto* c = dynamic_cast<UILanguageLayoutGroupItem*>(ref.get()); c && c->languageType() == language) return c;
    return nullptr;
}

}  // namespace

TEST(OptionWindow, SwitchesStoreTheSettingAndTintTheirHalves) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    auto* w = openOptions(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_uiLanguageLayoutGroup->itemCount(), 17);
    EXPECT_EQ(w->m_textVersion->text(), "ver " + engine::Application::settings().version);
    EXPECT_FALSE(w->m_objVibrationPanel->activeSelf());
    EXPECT_FALSE(w->m_objDebugMode->activeSelf());
    auto* s = f.db<UserSettingDB>(eDB::Setting);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/SoundPanel/Bgm/Off"));
    f.h.runFrames(2);
    EXPECT_FALSE(s->isActiveBgm());
    EXPECT_FLOAT_EQ(w->m_imgBgmOn->color().a, 0.5f);
    EXPECT_FLOAT_EQ(w->m_imgBgmOff->color().a, 1.f);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/SoundPanel/SE/Off"));
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/SoundPanel/Bgm/On"));
    f.h.runFrames(2);
    EXPECT_TRUE(s->isActiveBgm());
    EXPECT_FALSE(s->isActiveSE());
    EXPECT_FLOAT_EQ(w->m_imgSEOn->color().a, 0.5f);

    // Links through the URL opener.
    auto recorder = std::make_shared<engine::platform::RecordingUrlOpener>();
    engine::platform::UrlOpener::set(recorder);
    GameSettings::instance()->app().privacyUrl = "https://wavemoor.example/privacy";
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/PrivacyButton"));
    f.h.runFrames(2);
    EXPECT_EQ(recorder->opened(), std::vector<std::string>{"https://wavemoor.example/privacy"});
    engine::platform::UrlOpener::set(nullptr);
}

TEST(OptionWindow, ALanguageChangeReloadsTheGameInThatLanguageWithTimedWorksKeepingTheirTime) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    f.db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, 4001);
    f.play(10);
    auto* scheduler = GameSchedulerManager::instance();
    ScheduleWork* work = scheduler->GetScheduleWork(eScheduler::BuffFood, 4001);
    ASSERT_NE(work, nullptr);
    const double before = work->RemainingTime().totalSeconds();
    const std::string english = StringHelper::get(42921);

    auto* w = openOptions(f);
    ASSERT_NE(w, nullptr);
    auto* french = languageCell(w, eLanguage::Fr);
    ASSERT_NE(french, nullptr);
    ASSERT_TRUE(f.tap(french->entity()));
    f.seconds(0.6f);
    EXPECT_EQ(f.db<UserSettingDB>(eDB::Setting)->language(), eLanguage::En);  // asked first
    engine::testing::LogCapture log;
    ASSERT_TRUE(f.h.tap("RootCanvas/UIMessageWindow/Panel/YesButton"));
    // Through "LoadData" back into "Play".
    ASSERT_TRUE(f.h.runUntil(
        [&] {
            return log.contains("Initialize LoadDataScene") && log.contains("Initialize flowtest::QuietPlayScene") &&
                   GameSceneManager::instance()->getCurrentScene<PlayScene>();
        },
        1200));
    f.h.runFrames(5);
    EXPECT_EQ(f.db<UserSettingDB>(eDB::Setting)->language(), eLanguage::Fr);
    EXPECT_EQ(StringHelper::get(42921), "Langue");
    EXPECT_NE(english, StringHelper::get(42921));
    // The buff's work was cleared and made again from its database, its time kept.
    ScheduleWork* again = GameSchedulerManager::instance()->GetScheduleWork(eScheduler::BuffFood, 4001);
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->RemainingTime().totalSeconds(), before, 5.0);
    EXPECT_LE(again->RemainingTime().totalSeconds(), before + 0.01);
}
