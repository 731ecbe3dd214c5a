// The option window through its buttons: the switches store and apply the
// settings; a language picked from the list asks, then reloads the game
// through "LoadData", after which the texts are in that language and the
// timed works kept their time; links go through the URL opener; a cloud
// save on one device loads on another, and a damaged copy changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserSettingDB.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/data/keys/eString.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/option/UIOptionWindow.h"
#include "services/social/GameSocialManager.h"
#include "tests/support/PlayFixture.h"

namespace {

using gametest::PlayFixture;

// The 0.6 seconds let the window finish opening before a test taps it. Null means that the opened
// window was of another type.
UIOptionWindow* openOptions(PlayFixture& f) {
    auto* w = dynamic_cast<UIOptionWindow*>(WindowHelper::openOptionWindow(std::make_shared<UIOptionWindowCreateData>()));
    f.seconds(0.6f);
    return w;
}

// Finds the cell by the language it holds, not by its position, so the order of the list does not
// matter. Null if no cell has that language.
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
    // One cell for each of the 17 languages.
    EXPECT_EQ(w->m_uiLanguageLayoutGroup->itemCount(), 17);
    EXPECT_EQ(w->m_textVersion->text(), "ver " + engine::Application::settings().version);
    EXPECT_FALSE(w->m_objVibrationPanel->activeSelf());
    EXPECT_FALSE(w->m_objDebugMode->activeSelf());
    // The settings are read from the database and the tints from the window, so a switch that
    // changes just one of the two fails.
    auto* s = f.db<UserSettingDB>(eDB::Setting);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/SoundPanel/Bgm/Off"));
    f.h.runFrames(2);
    EXPECT_FALSE(s->isActiveBgm());
    // The half that is not chosen is drawn at half alpha, the chosen one at full alpha.
    EXPECT_FLOAT_EQ(w->m_imgBgmOn->color().a, 0.5f);
    EXPECT_FLOAT_EQ(w->m_imgBgmOff->color().a, 1.f);
    // Effects go off before the music comes back on, so the checks below also show that one switch
    // leaves the other's setting alone.
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/SoundPanel/SE/Off"));
    ASSERT_TRUE(f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/SoundPanel/Bgm/On"));
    f.h.runFrames(2);
    EXPECT_TRUE(s->isActiveBgm());
    EXPECT_FALSE(s->isActiveSE());
    EXPECT_FLOAT_EQ(w->m_imgSEOn->color().a, 0.5f);

    // Links through the URL opener.
    auto recorder = std::make_shared<engine::platform::RecordingUrlOpener>();
    // The opener is shared by the whole process. The recorder takes the links in place of a
    // browser, and set(nullptr) below removes it again.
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
    // Uses up ten seconds of the buff, so that a work restarted with its full time after the
    // reload can be told from one that kept its time.
    f.play(10);
    auto* scheduler = GameSchedulerManager::instance();
    ScheduleWork* work = scheduler->GetScheduleWork(eScheduler::BuffFood, 4001);
    ASSERT_NE(work, nullptr);
    const double before = work->RemainingTime().totalSeconds();
    // Read before the change, to show later that the same id gives another text.
    const std::string english = StringHelper::get(42921);

    auto* w = openOptions(f);
    ASSERT_NE(w, nullptr);
    auto* french = languageCell(w, eLanguage::Fr);
    ASSERT_NE(french, nullptr);
    ASSERT_TRUE(f.tap(french->entity()));
    f.seconds(0.6f);
    // Picking a language only opens the question; the stored setting changes after the yes.
    EXPECT_EQ(f.db<UserSettingDB>(eDB::Setting)->language(), eLanguage::En);  // asked first
    // Capturing starts just before the yes, so the scene lines found below come from the reload
    // and not from the fixture's own start.
    engine::testing::LogCapture log;
    ASSERT_TRUE(f.h.tap("RootCanvas/UIMessageWindow/Panel/YesButton"));
    // Through "LoadData" back into "Play".
    ASSERT_TRUE(f.h.runUntil(
        [&] {
            // A play scene is already current before the reload, so that check alone would pass at
            // once. The two log lines prove that the game left it and came back.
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
    // The work is looked up again because the reload replaced it; of the old one, just the number
    // in before is still used.
    ASSERT_NE(again, nullptr);
    // With 100 seconds left before, 95 to 100.01 pass. The lower bound allows for time spent in
    // the window and the reload; the next line rejects a work that gained time, as a restarted one
    // would by about ten seconds.
    EXPECT_NEAR(again->RemainingTime().totalSeconds(), before, 5.0);
    EXPECT_LE(again->RemainingTime().totalSeconds(), before + 0.01);
}

namespace {

// Online, with this device's game-service client and social platforms as a fresh run makes them, over a
// store the two devices share.
GameSocialManager* startSocial(PlayFixture& f, const std::filesystem::path& store) {
    // The network, the store folder and the client are set before the platforms start, so they
    // start online and over the shared store.
    engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::platform::GameService::setStoreFolder(store);
    // A new client on every call: two devices share the folder, but no client state in memory.
    engine::platform::GameService::set(std::make_shared<engine::platform::FolderGameService>());
    GameSocialManager* social = GameSocialManager::instance();
    social->initActivePlatforms();
    f.h.runFrames(5);
    return social;
}

// A store folder that outlives one fixture's data folder.
struct SharedStore {
    // The process id and the test's name keep parallel runs and other tests out of this folder.
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                 ("wavemoor-store-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, so the test starts with
    // an empty store.
    SharedStore() { std::filesystem::remove_all(path); }
    ~SharedStore() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the test program. The override set by startSocial is
        // lifted here too.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        engine::platform::Reachability::setOverride(std::nullopt);
    }
};

// The button is given by its path below the setting page, such as "SaveButton".
bool tapSetting(PlayFixture& f, const std::string& button) {
    return f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/SettingPage/" + button);
}

// Yes on the open question, once it is up.
bool answerYes(PlayFixture& f) {
    // The question may come some frames after the tap, so this waits up to 120 frames and returns
    // false if none opens. The 0.4 seconds after it let the window settle before Yes is tapped.
    if (!f.h.runUntil([&] { return f.ui()->isOpenedByPath(eWindow::MessageWindow); }, 120)) return false;
    f.seconds(0.4f);
    return f.h.tap("RootCanvas/UIMessageWindow/Panel/YesButton");
}

// Compares with the text in the current language and waits up to 300 frames, since the result of a
// save or load arrives later.
bool toastShows(PlayFixture& f, eString text) {
    return f.h.runUntil([&] { return f.lastToast() == StringHelper::get(text); }, 300);
}

// What a stretch of play leaves in the databases, read back as values.
struct Progress {
    int gold, altarExp;
    bool costume, map, bgm;
    // Compares all five fields, so one EXPECT_EQ covers the whole state.
    bool operator==(const Progress&) const = default;
};
Progress progress(PlayFixture& f) {
    // The values must follow the order of the fields in Progress, because the braces fill them by
    // position.
    return {f.db<UserItemDB>(eDB::Item)->getCount(UserItemDB::GoldItemId), f.db<UserAltarDB>(eDB::Altar)->exp(),
            f.db<UserCharacterDB>(eDB::Character)->isAcquired(2), f.db<UserMapDB>(eDB::Map)->isAcquired(2),
            f.db<UserSettingDB>(eDB::Setting)->isActiveBgm()};
}

// Lets GoogleTest print readable values when a comparison fails. It must stay in the namespace of
// Progress to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, const Progress& p) {
    return o << "gold " << p.gold << ", altar exp " << p.altarExp << ", costume " << p.costume << ", map " << p.map
             << ", bgm " << p.bgm;
}

}  // namespace

TEST(OptionWindow, ACloudSaveOnOneDeviceLoadsThroughTheOptionWindowOnAnother) {
    // Declared before the fixtures so that it is destroyed after them: the folder and the network
    // override last as long as a game may use them.
    SharedStore store;
    Progress saved{};
    std::filesystem::path first;
    {
        // The inner block ends the first game before the second starts, as both go through the
        // same singletons. The save is then all that links them.
        PlayFixture a{gametest::kShipped};
        ASSERT_TRUE(a.tablesLoaded());
        // Copied out because the fixture is gone when the second device's folder is compared with
        // it.
        first = a.h.dataDir();
        startSocial(a, store.path);
        // Item, altar, character, map and setting databases are each changed, so a save that
        // leaves one of them out shows up in the comparison at the end.
        a.db<UserItemDB>(eDB::Item)->acquire(UserItemDB::GoldItemId, 777);
        a.db<UserAltarDB>(eDB::Altar)->increaseExp(12);
        a.db<UserCharacterDB>(eDB::Character)->acquire(2);
        a.db<UserMapDB>(eDB::Map)->acquire(2);
        a.db<UserSettingDB>(eDB::Setting)->setIsActiveBgm(false);
        a.db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, 4001);
        a.play(10);
        // Taken after the ten seconds of play and just before the save, so it matches what is
        // uploaded.
        saved = progress(a);
        ASSERT_NE(openOptions(a), nullptr);
        ASSERT_TRUE(tapSetting(a, "SaveButton"));
        ASSERT_TRUE(answerYes(a));
        // Waits for the upload to report success before the block ends and takes the first game
        // with it.
        EXPECT_TRUE(toastShows(a, eString::MsgSaveSuccess));
    }

    // The second device: a fresh game on a data folder of its own.
    PlayFixture b{gametest::kShipped};
    ASSERT_TRUE(b.tablesLoaded());
    // Separate folders rule out that the progress arrives through local files.
    ASSERT_NE(b.h.dataDir(), first);
    startSocial(b, store.path);
    const Progress fresh = progress(b);
    // If a fresh game already equalled the saved one, the final comparison would prove nothing.
    ASSERT_NE(fresh, saved);
    // No food buff runs here yet, so the work found at the end must come from the load.
    EXPECT_EQ(GameSchedulerManager::instance()->GetScheduleWork(eScheduler::BuffFood, 4001), nullptr);
    ASSERT_NE(openOptions(b), nullptr);
    engine::testing::LogCapture log;
    ASSERT_TRUE(tapSetting(b, "LoadButton"));
    ASSERT_TRUE(answerYes(b));  // asked with the time of the save
    // Applied, then the game reloads through "LoadData" back into "Play".
    ASSERT_TRUE(b.h.runUntil(
        [&] {
            return log.contains("Initialize LoadDataScene") && log.contains("Initialize flowtest::QuietPlayScene") &&
                   GameSceneManager::instance()->getCurrentScene<PlayScene>();
        },
        1200));
    b.h.runFrames(5);
    EXPECT_EQ(progress(b), saved);
    // The food buff's work runs here again from its database.
    EXPECT_NE(GameSchedulerManager::instance()->GetScheduleWork(eScheduler::BuffFood, 4001), nullptr);
}

TEST(OptionWindow, ADamagedCloudCopyReportsLoadFailedAndKeepsTheLocalGame) {
    SharedStore store;
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    GameSocialManager* social = startSocial(f, store.path);
    // A copy cut short in the cloud; the local game then moves on.
    std::vector<uint8_t> blob = UserDatabaseManager::instance()->getCloudData();
    // More than 16 bytes means that at least 8 remain after the halving: the copy is damaged, not
    // empty.
    ASSERT_GT(blob.size(), 16u);
    blob.resize(blob.size() / 2);
    bool uploaded = false;
    // Uploads the cut blob directly, without the window's save button. The callback may come in a
    // later frame, hence the wait of up to 60 frames below.
    social->saveData([&](eSocialResult r) { uploaded = r == eSocialResult::Success; }, blob);
    ASSERT_TRUE(f.h.runUntil([&] { return uploaded; }, 60));
    // Moves the local game past the copy, so that even a partly applied load would show, for
    // instance as 321 gold less.
    f.db<UserItemDB>(eDB::Item)->acquire(UserItemDB::GoldItemId, 321);
    f.db<UserAltarDB>(eDB::Altar)->increaseExp(5);
    const Progress local = progress(f);
    // Kept just to compare addresses: the same scene object at the end means that the game was not
    // reloaded.
    PlayScene* scene = GameSceneManager::instance()->getCurrentScene<PlayScene>();

    ASSERT_NE(openOptions(f), nullptr);
    engine::testing::LogCapture log;
    ASSERT_TRUE(tapSetting(f, "LoadButton"));
    ASSERT_TRUE(answerYes(f));
    EXPECT_TRUE(toastShows(f, eString::MsgLoadFailed));
    EXPECT_EQ(f.lastToast(), "Load failed.");
    // Two more seconds give a reload time to begin, so that the missing log line below means
    // something.
    f.seconds(2.f);
    EXPECT_TRUE(log.contains("nothing was changed"));
    EXPECT_FALSE(log.contains("Initialize LoadDataScene"));
    EXPECT_EQ(GameSceneManager::instance()->getCurrentScene<PlayScene>(), scene);
    EXPECT_EQ(progress(f), local);
    // The failed load leaves the window open, so the player can try again from there.
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::OptionWindow));
}
