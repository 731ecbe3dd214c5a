/*
 * Checks that settings objects are built from text assets: members found in the JSON replace the
 * defaults, missing ones keep them, and the result is kept until unload(). The instances are
 * process-wide state, so a fixture drops them before and after each settings test, and a test
 * registers its text with Resources::addText before the first instance() call that should see it.
 * Debug settings reach further than their own object, since they decide the server URL and the
 * console level. A last group covers the device locale and the table cipher keys, both of which a
 * test can override.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/text/LanguageHelper.h"
#include "game/data/settings/TableCipherKeys.h"
#include "game/flow/DebugSettings.h"

using engine::testing::Harness;

namespace {
struct SettingsFixture : ::testing::Test {
    void SetUp() override {
        // Unloading first makes the next instance() call read its asset again, whatever ran
        // earlier in the process.
        GameSettings::unload();
        AESSettings::unload();
        DebugSettings::unload();
    }
    void TearDown() override {
        GameSettings::unload();
        AESSettings::unload();
        DebugSettings::unload();
        engine::platform::DeviceLocale::setOverride(std::nullopt);
        TLib::Console::reset();
        // Initializing with debug mode off turns the engine log off for the whole process, so it
        // is switched back on here for later tests.
        engine::Log::setEnabled(true);
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so both run while
    // it exists.
    Harness h;
};
}  // namespace

TEST_F(SettingsFixture, GameSettingsOverlayTheAssetOnTheDefaultsOnce) {
    // The text sets only a few members and one unknown name, which must not stop the load.
    engine::Resources::addText("Settings/GameSettings",
                               R"({"app":{"language":2},"fishing":{"trajectory":{"segment":12},
                                  "baitGradeColor":{"grade3":{"r":0.5,"g":0.25,"b":1,"a":1}}},"unknown":1})");
    GameSettings* a = GameSettings::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GameSettings::instance(), a) << "loaded once";
    EXPECT_EQ(a->app().language, eLanguage::Jp);
    EXPECT_EQ(a->fishing().trajectory.segment, 12);
    EXPECT_FLOAT_EQ(a->fishing().trajectory.angle, 45.f) << "a missing member keeps its default";
    EXPECT_EQ(a->fishing().baitGradeColor.get(3), (engine::Color{0.5f, 0.25f, 1.f, 1.f}));
    // Grade 9 is not in the JSON, and get() answers white for it.
    EXPECT_EQ(a->fishing().baitGradeColor.get(9), engine::Color::white());
    EXPECT_EQ(a->file().saveFileName, "WavemoorData_001");
    EXPECT_EQ(a->msg().oneTimeProcessCount, 50);
    EXPECT_FLOAT_EQ(a->fishing().fishingLine.gravity.y, -0.98f);
    std::string path = a->file().getScreenShotPath();
    EXPECT_EQ(path, engine::platform::DataFolder::path().string() + "/Screenshot_Wavemoor.png");
}

TEST_F(SettingsFixture, ServerUrlFollowsTheTypeOnlyInDebugMode) {
    engine::Resources::addText("Settings/GameSettings",
                               R"({"realServer":{"type":1,"url":{"development":"d","staging":"s","production":"p"}}})");
    engine::Resources::addText("Settings/DebugSettings", R"({"isDebugMode":false})");
    // Type 1 selects staging, but with debug mode off the type is ignored and production is used.
    EXPECT_EQ(GameSettings::instance()->realServer().getUrl(), "p");
    // Only the debug settings are reloaded. The game settings instance stays, so getUrl() has to
    // consult debug mode on each call and not remember a URL.
    DebugSettings::unload();
    engine::Resources::addText("Settings/DebugSettings", R"({"isDebugMode":true})");
    EXPECT_EQ(GameSettings::instance()->realServer().getUrl(), "s");
    GameSettings::instance()->realServer().type = GameSettings::RealServer::eType::Development;
    EXPECT_EQ(GameSettings::instance()->realServer().getUrl(), "d");
}

TEST_F(SettingsFixture, DebugSettingsChooseTheConsoleLevel) {
    struct Case {
        const char* json;
        int level;
        bool engineLog;
    };
    // A customLevel of -1 leaves level 300 in force, while 0 and 600 replace it; 0 is therefore a
    // real level, not a mark for unset. With debug mode off the configured 500 is ignored.
    for (auto c : {Case{R"({"isDebugMode":true,"console":{"level":300,"customLevel":-1}})", 300, true},
                   Case{R"({"isDebugMode":true,"console":{"level":300,"customLevel":0}})", 0, true},
                   Case{R"({"isDebugMode":true,"console":{"level":300,"customLevel":600}})", 600, true},
                   Case{R"({"isDebugMode":false,"console":{"level":500}})", 0, false}}) {
        SCOPED_TRACE(c.json);
        // Each case starts from a clean state, otherwise an expectation could pass on what the
        // previous case left behind.
        DebugSettings::unload();
        TLib::Console::reset();
        engine::Log::setEnabled(true);
        engine::Resources::addText("Settings/DebugSettings", c.json);
        DebugSettings::instance()->initialize();
        EXPECT_EQ(TLib::Console::level(), c.level);
        EXPECT_EQ(engine::Log::enabled(), c.engineLog);
    }
}

TEST_F(SettingsFixture, MissingAssetLeavesTheInstanceEmpty) {
    engine::testing::LogCapture log;
    auto old = engine::Resources::root();
    engine::Resources::setRoot(h.dataDir());
    EXPECT_EQ(AESSettings::instance(), nullptr);
    EXPECT_TRUE(log.contains("Settings/AESSettings"));
    // The checks above are EXPECT and do not return on failure, so the changed root is put back
    // either way.
    engine::Resources::setRoot(old);
}

TEST_F(SettingsFixture, ShippedAssetsLoad) {
    ASSERT_NE(AESSettings::instance(), nullptr);
    EXPECT_TRUE(AESSettings::instance()->table().key.empty()) << "tables ship as plain text";
    EXPECT_EQ(AESSettings::instance()->db().key.size(), 44u) << "a 256-bit key in Base64";
    // 16 bytes take 24 characters in Base64, padding included.
    EXPECT_EQ(AESSettings::instance()->db().iv.size(), 24u);
    ASSERT_NE(GameSettings::instance(), nullptr);
    EXPECT_NE(GameSettings::instance()->fishing().baitGradeColor.get(5), engine::Color{});
    ASSERT_NE(DebugSettings::instance(), nullptr);
}

TEST(LanguageHelper, DeviceLanguageMapsToAGameLanguage) {
    struct Case {
        const char* locale;
        eLanguage expected;
    };
    // The language part decides, except for zh, where the region separates Cn from Tw and HK
    // counts as Tw. Languages without a match, such as nl, fall back to En.
    for (auto c : {Case{"ko_KR.UTF-8", eLanguage::Kr}, Case{"en_GB.UTF-8", eLanguage::En}, Case{"ja_JP", eLanguage::Jp},
                   Case{"zh_CN.UTF-8", eLanguage::Cn}, Case{"zh_TW.UTF-8", eLanguage::Tw}, Case{"zh_HK", eLanguage::Tw},
                   Case{"vi_VN", eLanguage::Vn},       Case{"th_TH", eLanguage::Th},       Case{"ru_RU", eLanguage::Ru},
                   Case{"id_ID", eLanguage::Id},       Case{"it_IT", eLanguage::It},       Case{"pt_BR", eLanguage::Pt},
                   Case{"tr_TR", eLanguage::Tr},       Case{"hi_IN", eLanguage::Hi},       Case{"de_DE", eLanguage::De},
                   Case{"ms_MY.UTF-8", eLanguage::My}, Case{"es_ES", eLanguage::Es},       Case{"fr_FR", eLanguage::Fr},
                   Case{"nl_NL.UTF-8", eLanguage::En}, Case{"C", eLanguage::En},           Case{"", eLanguage::En}}) {
        SCOPED_TRACE(c.locale);
        engine::platform::DeviceLocale::setOverride(std::string(c.locale));
        EXPECT_EQ(LanguageHelper::getDeviceLanguage(), c.expected);
    }
    // This test does not use the fixture, so it has to remove the override itself.
    engine::platform::DeviceLocale::setOverride(std::nullopt);
}

TEST_F(SettingsFixture, TableKeysComeFromTheSettingsUnlessATestSetsThem) {
    engine::Resources::addText("Settings/AESSettings",
                               R"({"table":{"key":"K2V5","iv":"aXY="},"db":{"key":"","iv":""}})");
    // An override wins over the settings, so one left from elsewhere would hide the keys
    // registered above.
    TableCipherKeys::clearOverride();
    EXPECT_EQ(TableCipherKeys::key(), "K2V5");
    EXPECT_EQ(TableCipherKeys::iv(), "aXY=");
    TableCipherKeys::set("", "");
    EXPECT_EQ(TableCipherKeys::key(), "");
    TableCipherKeys::clearOverride();
    EXPECT_EQ(TableCipherKeys::iv(), "aXY=");
}
