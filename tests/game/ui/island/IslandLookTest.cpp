// The island windows as the player sees them over the game's own tables:
// each window and tab of a well-advanced island drawn off-screen at the
// design size with no placeholder art, and every text inside its box in all
// 17 languages. With WM_UI_SHOTS set to a folder the frames are written
// there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/time/Clock.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/save/DBHelper.h"
#include "game/flow/msg/MsgUIAddTimeBuff.h"
#include "game/ui/island/UIFarmWindow.h"
#include "game/ui/island/UILandObjectsPanel.h"
#include "game/ui/island/UILevelUpWindows.h"
#include "game/ui/island/UIMarinaWindow.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "tests/support/LookShots.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TextFit.h"

namespace {

template <class V>
V* db(eDB key) {
    return DBHelper::getDB<V>(key);
}

// A well-advanced island: every building at its third row, a boat equipped
// and one being built, an animal producing and one done, a food buff
// running, items for the costs; the tutorials done, so no step covers a window.
void advanceIsland() {
    db<UserTutorialDB>(eDB::Tutorial)->completeAll();
    db<UserTutorialDB>(eDB::Tutorial)->checkAllCompleted();
    for (int i = 0; i < 3; ++i) {
        db<UserHouseDB>(eDB::House)->upgrade();
        db<UserFarmDB>(eDB::Farm)->upgrade();
        db<UserMarinaDB>(eDB::Marina)->upgrade();
    }
    db<UserFarmAnimalDB>(eDB::FarmAnimal)->upgrade(3);
    db<UserAltarDB>(eDB::Altar)->setLevel(12);
    auto* items = db<UserItemDB>(eDB::Item);
    items->setCount(UserItemDB::GoldItemId, 12500);
    for (int id : {1001, 1002, 1003, 2001, 2002, 2003}) items->setCount(id, 6);
    auto* boats = db<UserBoatDB>(eDB::Boat);
    boats->acquire(1);
    boats->equip(1);
    boats->startWork(3, engine::Clock::now());
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    animals->startWork(1, engine::Clock::now());
    animals->completeWork(2);
    db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, 4001);
}

struct Look {
    const char* name;
    std::function<engine::Entity*(gametest::PlayFixture&)> open;  // what to look at
    bool drawn = true;  // false: the play window of this fixture shows no island to draw
};

engine::Entity* tab(gametest::PlayFixture& f, UIGameWindow* w, const std::string& window, int index) {
    if (!w) return nullptr;
    f.seconds(0.6f);
    // The farm and marina windows keep the tab of their last opening.
    EXPECT_TRUE(f.h.tap("RootCanvas/" + window + "/Panel/Tabs/Tab" + std::to_string(index)));
    return w->entity();
}

std::vector<Look> looks() {
    auto data = [] { return std::make_shared<UIGameWindowCreateData>(); };
    // The play window first: closing the windows after each look takes it too.
    return {
        // The island's part of the play window: the buff list and the land buttons.
        {"island_hud",
         [](auto& f) -> engine::Entity* {
             if (!f.playWindow) return nullptr;
             MsgUIAddTimeBuff(eBuffCategory::Food, 4001);
             return f.playWindow->entity();
         },
         false},
        {"house_food", [=](auto& f) { return tab(f, WindowHelper::openHouseWindow(data()), "UIHouseWindow", 0); }},
        {"house_costume",
         [=](auto& f) { return tab(f, WindowHelper::openHouseWindow(data()), "UIHouseWindow", 1); }},
        {"house_upgrade",
         [=](auto& f) { return tab(f, WindowHelper::openHouseWindow(data()), "UIHouseWindow", 2); }},
        {"marina_boats",
         [=](auto& f) { return tab(f, WindowHelper::openMarinaWindow(data()), "UIMarinaWindow", 0); }},
        {"marina_boats_end",
         [=](auto& f) {
             auto* w = WindowHelper::openMarinaWindow(data());
             engine::Entity* e = tab(f, w, "UIMarinaWindow", 0);
             if (w) w->m_scrollRect->setHorizontalNormalizedPosition(1.f);
             return e;
         }},
        {"marina_upgrade",
         [=](auto& f) { return tab(f, WindowHelper::openMarinaWindow(data()), "UIMarinaWindow", 1); }},
        {"farm_animals", [=](auto& f) { return tab(f, WindowHelper::openFarmWindow(data()), "UIFarmWindow", 0); }},
        {"farm_upgrade", [=](auto& f) { return tab(f, WindowHelper::openFarmWindow(data()), "UIFarmWindow", 1); }},
        {"work_reduction",
         [](auto&) -> engine::Entity* {
             auto d = std::make_shared<UIWorkReductionWindowCreateData>();
             d->farmAnimalId = 1;
             auto* w = WindowHelper::openWorkReductionWindow(d);
             return w ? w->entity() : nullptr;
         }},
        {"altar",
         [=](auto&) -> engine::Entity* {
             auto* w = WindowHelper::openAltarWindow(data());
             return w ? w->entity() : nullptr;
         }},
        {"altar_level_up",
         [=](auto&) -> engine::Entity* {
             auto* w = WindowHelper::openAltarLevelUpWindow(data());
             return w ? w->entity() : nullptr;
         }},
        {"building_level_up",
         [](auto&) -> engine::Entity* {
             auto d = std::make_shared<UIBuildingLevelUpWindowCreateData>();
             d->buildingType = eBuildingType::Farm;
             d->buildingId = 3;
             auto* w = WindowHelper::openBuildingLevelUpWindow(d);
             return w ? w->entity() : nullptr;
         }},
        // The rod at its top, the line locked by the altar level.
        {"fishing_upgrade_top_and_locked",
         [=](auto&) -> engine::Entity* {
             db<UserRodDB>(eDB::Rod)->setLevel(20);
             db<UserFishingLineDB>(eDB::FishingLine)->setLevel(3);
             db<UserAltarDB>(eDB::Altar)->setLevel(4);
             auto* w = WindowHelper::openFishingUpgradeWindow(data());
             return w ? w->entity() : nullptr;
         }},
        {"fishing_upgrade",
         [=](auto&) -> engine::Entity* {
             db<UserRodDB>(eDB::Rod)->setLevel(3);
             auto* w = WindowHelper::openFishingUpgradeWindow(data());
             return w ? w->entity() : nullptr;
         }},
    };
}

// The parts of a look that are this family's: a window whole, the play
// window's buff list and land buttons only.
std::vector<engine::Entity*> ownParts(engine::Entity* shown) {
    if (!shown->getComponent<UIPlayWindow>()) return {shown};
    std::vector<engine::Entity*> parts;
    for (auto* c : shown->getComponentsInChildren<UITimeBuffLayoutGroup>(false)) parts.push_back(c->entity());
    for (auto* c : shown->getComponentsInChildren<UILandObjectsPanel>(true)) parts.push_back(c->entity());
    return parts;
}

}  // namespace

TEST(IslandLook, EachWindowDrawsWithTheGamesArtAtTheDesignSize) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    for (const Look& look : looks()) {
        if (!look.drawn) continue;
        SCOPED_TRACE(look.name);
        engine::testing::LogCapture log;
        gametest::PlayFixture f{gametest::kShipped};
        advanceIsland();
        engine::Entity* shown = look.open(f);
        ASSERT_NE(shown, nullptr);
        f.seconds(2.5f);
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_FALSE(log.contains("getText, not found"));
        EXPECT_FALSE(log.contains("Unmatched"));
        gametest::writeShot(target, std::string("island_") + look.name);
    }
    engine::Screen::reset();
}

// Each window opened in each language, so that the texts its code formats
// are in that language too; one island per language, its windows in turn.
TEST(IslandLook, EveryTextFitsItsBoxInAllLanguages) {
    engine::sdl::SdlFontMetrics::install();
    for (eLanguage language : gametest::kAllLanguages) {
        gametest::PlayFixture f{gametest::kShipped};
        gametest::LanguageScope scope(language);
        advanceIsland();
        for (const Look& look : looks()) {
            SCOPED_TRACE(std::string(look.name) + " in language " + std::to_string(static_cast<int>(language)));
            engine::Entity* shown = look.open(f);
            ASSERT_NE(shown, nullptr);
            f.seconds(2.5f);
            size_t texts = 0;
            for (engine::Entity* part : ownParts(shown)) {
                texts += part->getComponentsInChildren<engine::ui::Text>(false).size();
                for (const auto& o : gametest::overflowingTexts(part)) ADD_FAILURE() << o.describe();
            }
            EXPECT_GT(texts, 0u) << "nothing to measure";
            f.ui()->closeAllWindow();
            f.seconds(0.6f);
        }
    }
}
