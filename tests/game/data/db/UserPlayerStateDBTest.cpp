// Account flags, options and the play hand-over values.
#include <functional>

#include "game/data/settings/GameSettings.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserSettingDB.h"
#include "game/flow/GameSoundManager.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// The tests go through three databases reached by way of the manager m: account flags, options and
// the values handed over between play scenes. They set values with the setters, then look at the
// save file, at a database after a new load, or at the sound manager and the game settings, where
// loaded options take effect. Flags and options have to survive a load, while play values have to
// be gone after one. The game language outlives a single test, so the fixture notes it before the
// base set-up runs and puts it back at the end.
class UserPlayerStateDBTest : public DatabaseTest {
protected:
    void SetUp() override {
        m_language = GameSettings::instance()->app().language;
        DatabaseTest::SetUp();
    }
    // The game language is a setting of the whole run.
    void TearDown() override { GameSettings::instance()->app().setLanguage(m_language); }

    // The three lookups go through db at each call and keep no pointer, because tests replace m
    // and load again halfway through.
    UserInfoDB* info() { return db<UserInfoDB>(eDB::Info); }
    UserSettingDB* setting() { return db<UserSettingDB>(eDB::Setting); }
    UserPlayDB* play() { return db<UserPlayDB>(eDB::Play); }

    eLanguage m_language = eLanguage::En;
};

}  // namespace

TEST_F(UserPlayerStateDBTest, ANewGameHasNoFlagsEveryOptionOnAndTheGameLanguage) {
    // The language is set before the manager is made, since new options take over the language the
    // game has at that moment.
    GameSettings::instance()->app().setLanguage(eLanguage::Jp);
    m = savetest::freshManager<UserDatabaseManager>();
    EXPECT_FALSE(info()->isAskReview());
    EXPECT_FALSE(info()->isShowCartoon());
    EXPECT_FALSE(info()->isGetPreOrderReward());
    EXPECT_TRUE(setting()->isActiveBgm());
    EXPECT_TRUE(setting()->isActiveSE());
    EXPECT_TRUE(setting()->isActiveVibration());
    EXPECT_EQ(setting()->language(), eLanguage::Jp);
    m->saveAllDB();
    EXPECT_EQ(
        savedJson("Info"),
        Json::parse(R"({"isInitialized":true,"isAskReview":false,"isShowCartoon":false,"isGetPreOrderReward":false})"));
    // The language is stored as the number of its enum value: Jp is 2 here, and Fr is 16 in the
    // setter cases below.
    EXPECT_EQ(savedJson("Setting"), Json::parse(R"({"isInitialized":true,"isActiveBgm":true,"isActiveSE":true,
                                                    "isActiveVibration":true,"language":2})"));
}

TEST_F(UserPlayerStateDBTest, EverySetterStoresAndSaves) {
    struct Case {
        const char* file;
        const char* member;
        std::function<void()> set;
        Json expected;
    };
    // The lambdas fetch the database when they run, not when the table is built.
    const std::vector<Case> cases = {
        {"Info", "isAskReview", [&] { info()->setIsAskReview(true); }, true},
        {"Info", "isShowCartoon", [&] { info()->setIsShowCartoon(true); }, true},
        {"Info", "isGetPreOrderReward", [&] { info()->setIsGetPreOrderReward(true); }, true},
        {"Setting", "isActiveBgm", [&] { setting()->setIsActiveBgm(false); }, false},
        {"Setting", "isActiveSE", [&] { setting()->setIsActiveSE(false); }, false},
        {"Setting", "isActiveVibration", [&] { setting()->setIsActiveVibration(false); }, false},
        {"Setting", "language", [&] { setting()->setLanguage(eLanguage::Fr); }, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // With the old file gone, the member read back can only come from this setter's own save.
        // Otherwise the file of an earlier case could hide a setter that forgot to save.
        removeSave(c.file);
        c.set();
        EXPECT_EQ(savedJson(c.file)[c.member], c.expected);
    }
    // Each case threw away the file of the one before, so the earlier values come back only
    // because a setter saves its whole database and not just the one member.
    restart();
    EXPECT_TRUE(info()->isAskReview());
    EXPECT_TRUE(info()->isShowCartoon());
    EXPECT_TRUE(info()->isGetPreOrderReward());
    EXPECT_FALSE(setting()->isActiveBgm());
    EXPECT_FALSE(setting()->isActiveSE());
    EXPECT_FALSE(setting()->isActiveVibration());
    EXPECT_EQ(setting()->language(), eLanguage::Fr);
}

TEST_F(UserPlayerStateDBTest, OptionsApplyAtTheNextLoadNotWhenSet) {
    GameSoundManager* sound = GameSoundManager::instance();
    setting()->setIsActiveBgm(false);
    setting()->setLanguage(eLanguage::De);
    EXPECT_TRUE(sound->isActiveBgm());  // the option window switches the channel itself
    EXPECT_NE(GameSettings::instance()->app().language, eLanguage::De);

    // The load carries the stored options over: music goes off and the language becomes De, while
    // sound effects stay on because their option was not touched.
    loadFresh();
    EXPECT_FALSE(GameSoundManager::instance()->isActiveBgm());
    EXPECT_TRUE(GameSoundManager::instance()->isActiveSE());
    EXPECT_EQ(GameSettings::instance()->app().language, eLanguage::De);
}

TEST_F(UserPlayerStateDBTest, ALanguageOutsideTheGameLanguagesIsNotApplied) {
    // A known language is in force before the load, so the fallback can be told from the 42 in the
    // file: the option takes the current game language, Kr, and the game keeps it.
    GameSettings::instance()->app().setLanguage(eLanguage::Kr);
    writeSave("Setting", R"({"isActiveBgm":true,"language":42})");
    engine::testing::LogCapture log;
    loadFresh();
    EXPECT_EQ(setting()->language(), eLanguage::Kr);
    EXPECT_EQ(GameSettings::instance()->app().language, eLanguage::Kr);
    EXPECT_TRUE(log.contains("language 42 is not a game language"));
}

TEST_F(UserPlayerStateDBTest, PlayValuesAreNeverSavedAndStartAfreshAtEveryLoad) {
    // The file has to be absent first, or the check after the setters could not show that none of
    // them saved.
    removeSave("Play");
    play()->setPrevPlayerPosX(3.5f);
    play()->setPrevFishingDayEvaluate(0.25f);
    play()->setPrevLandDayEvaluate(0.75f);
    play()->setFishingSuccessCount(12);
    play()->setFishingFailed(true);
    play()->setFishingFailedByPower(true);
    play()->setFishingFailedCountByPower(2);
    play()->setCanOpenLevelUpWindow(true);
    play()->setCanOpenMoreGameWindow(true);
    play()->setMoveLandCount(10);
    play()->setCurSummonId(4);
    play()->setIsShowedMoveGuide(true);
    EXPECT_FALSE(hasSave("Play"));  // setters do not save
    EXPECT_EQ(play()->fishingSuccessCount(), 12);

    m->saveAllDB();
    EXPECT_EQ(savedJson("Play"), Json::parse(R"({"isInitialized":true})"));
    // A file that holds values anyway is not read.
    writeSave("Play", R"({"fishingSuccessCount":5,"moveLandCount":3,"fishingFailed":true})");
    // The count was set to 12 and the file says 5, so a 0 after the load rules out both sources.
    loadFresh();
    EXPECT_EQ(play()->prevPlayerPosX(), 0.f);
    EXPECT_EQ(play()->prevFishingDayEvaluate(), 0.f);
    EXPECT_EQ(play()->prevLandDayEvaluate(), 0.f);
    EXPECT_EQ(play()->fishingSuccessCount(), 0);
    EXPECT_FALSE(play()->fishingFailed());
    EXPECT_FALSE(play()->fishingFailedByPower());
    EXPECT_EQ(play()->fishingFailedCountByPower(), 0);
    EXPECT_FALSE(play()->canOpenLevelUpWindow());
    EXPECT_FALSE(play()->canOpenMoreGameWindow());
    EXPECT_EQ(play()->moveLandCount(), 0);
    EXPECT_EQ(play()->curSummonId(), 0);
    EXPECT_FALSE(play()->isShowedMoveGuide());
}
