// The side windows at the design size over the shipped tables: every sprite
// comes from the art table and no text is missing. With WM_UI_SHOTS set to a
// folder the frames are written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/tables/ShopTable.h"
#include "game/ui/shop/UIPackageInfoWindow.h"
#include "tests/support/PlayFixture.h"

TEST(SideWindowLook, EachWindowDrawsWithTheGamesArtAndTexts) {
    engine::sdl::SdlFontMetrics::install();
    struct Look {
        const char* name;
        std::function<UIGameWindow*(gametest::PlayFixture&)> open;
    };
    const Look looks[] = {
        {"inventory",
         [](gametest::PlayFixture& f) {
             f.db<UserItemDB>(eDB::Item)->setCount(3001, 12);
             f.db<UserItemDB>(eDB::Item)->setCount(1001, 3);
             return static_cast<UIGameWindow*>(
                 WindowHelper::openInventoryWindow(std::make_shared<UIGameWindowCreateData>()));
         }},
        {"quest",
         [](gametest::PlayFixture& f) {
             f.db<UserMainQuestDB>(eDB::MainQuest)->increaseQuestValue(static_cast<eQuestType>(13), 3, 0);
             return static_cast<UIGameWindow*>(WindowHelper::openQuestWindow(std::make_shared<UIGameWindowCreateData>()));
         }},
        {"shop",
         [](gametest::PlayFixture&) {
             GameTableManager::instance()->getRow<ShopRow>(eTable::Shop, 4)->active = true;
             return static_cast<UIGameWindow*>(WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>()));
         }},
        {"package",
         [](gametest::PlayFixture&) {
             auto d = std::make_shared<UIPackageInfoWindowCreateData>();
             d->shopId = 4;
             return WindowHelper::openPackageInfoWindow(d);
         }},
        {"option",
         [](gametest::PlayFixture&) {
             return WindowHelper::openOptionWindow(std::make_shared<UIGameWindowCreateData>());
         }},
    };
    const char* shots = std::getenv("WM_UI_SHOTS");
    engine::Screen::setSize(1920, 1080);
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        engine::testing::LogCapture log;
        gametest::PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        ASSERT_NE(look.open(f), nullptr);
        f.seconds(0.8f);
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_FALSE(log.contains("getText, not found"));
        if (shots) {
            std::filesystem::create_directories(shots);
            target.writePng(std::filesystem::path(shots) / (std::string(look.name) + ".png"));
        }
    }
    engine::Screen::reset();
}
