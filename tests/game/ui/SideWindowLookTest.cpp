// The side windows at the design size over the shipped tables: every sprite
// comes from the art table and no text is missing, and in each of the 17
// languages no text leaves its box. With WM_UI_SHOTS set to a folder the
// frames are written there as PNG files to look at (the fit test writes the
// German, Russian and Thai ones).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/ShopTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"
#include "game/ui/inventory/UIInventoryWindow.h"
#include "game/ui/shop/UIPackageInfoWindow.h"
#include "tests/support/LookShots.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TextFit.h"

namespace {

using gametest::PlayFixture;

// Both counts are set before the window opens, so the inventory opens over a save that already
// holds these items.
UIGameWindow* openInventory(PlayFixture& f) {
    f.db<UserItemDB>(eDB::Item)->setCount(3001, 12);
    f.db<UserItemDB>(eDB::Item)->setCount(1001, 3);
    return WindowHelper::openInventoryWindow(std::make_shared<UIGameWindowCreateData>());
}
// Quest progress is moved before the opening call, so the quest views start from a save with some
// progress in it.
UIGameWindow* openQuests(PlayFixture& f) {
    f.db<UserMainQuestDB>(eDB::MainQuest)->increaseQuestValue(static_cast<eQuestType>(13), 3, 0);
    return WindowHelper::openQuestWindow(std::make_shared<UIGameWindowCreateData>());
}
UIGameWindow* openShop(PlayFixture&) {
    // The flag is set ahead of the opening call, so the shop finds row 4 active when it opens.
    // openPackage shows the same shop id 4 and leaves the flag alone.
    GameTableManager::instance()->getRow<ShopRow>(eTable::Shop, 4)->active = true;  // the product cell too
    return WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>());
}
UIGameWindow* openPackage(PlayFixture&) {
    auto d = std::make_shared<UIPackageInfoWindowCreateData>();
    d->shopId = 4;
    return WindowHelper::openPackageInfoWindow(d);
}
UIGameWindow* openOptions(PlayFixture&) { return WindowHelper::openOptionWindow(std::make_shared<UIGameWindowCreateData>()); }
UIGameWindow* openReview(PlayFixture&) { return WindowHelper::openReviewWindow(std::make_shared<UIGameWindowCreateData>()); }

// The inventory's item whose name (or description) takes the most room in the info panel, in this language.
int widestItem(UIInvenEquipmentItemPanel* panel, bool byDesc) {
    // Measuring goes through the info panel's own text component, so the font and size are the
    // ones the player would see.
    auto* info = panel->uiEquipmentItemInfoPanel();
    engine::ui::Text* text = byDesc ? info->m_textDesc.get() : info->m_textName.get();
    // The box bounds the measurement. Names are then compared by width and descriptions by height,
    // because a wrapped description grows downward.
    const engine::Rect box = text->rectTransform()->rect();
    int best = 0;
    // Starting below zero lets even an item with an empty text be chosen. The result stays 0 just
    // when no cell has a table row.
    float most = -1;
    for (const auto& group : panel->uiEquipmentItemLayoutGroups())
        for (const auto& ref : group->getItemEnumerator()) {
            // The cast gives null for any other kind of cell, and the lookup gives null for an id
            // without a row; the check below skips both.
            auto* cell = dynamic_cast<UIEquipmentItemLayoutGroupItem*>(ref.get());
            const auto* row = cell ? GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, cell->tableId())
                                   : nullptr;
            if (!row) continue;
            const engine::Vector2 need =
                text->preferredSize(StringHelper::get(byDesc ? row->descId : row->nameId), {box.width, box.height});
            // The strict comparison keeps the first item on a tie: widths of 120, 180 and 180
            // select the second item.
            if (const float n = byDesc ? need.y : need.x; n > most) {
                most = n;
                best = cell->tableId();
            }
        }
    return best;
}

// Scrolls to the item's kind by its slot, then taps its cell.
bool selectItem(PlayFixture& f, UIInvenEquipmentItemPanel* panel, int itemId) {
    // Each step that can fail returns false, which the calling test turns into a failed assertion
    // instead of drawing the wrong page.
    const auto* row = GameTableManager::instance()->findRow<EquipmentItemRow>(eTable::EquipmentItem, itemId);
    if (!row) return false;
    // Equipment types count from 1 and the slot buttons from 0, so type 1 is reached through
    // Slot0.
    const int slot = static_cast<int>(row->equipmentType) - 1;
    if (!f.h.tap("RootCanvas/UIInventoryWindow/Panel/Contents/Slots/Slot" + std::to_string(slot))) return false;
    // The list needs time to scroll before the next tap, which depends on where the cell stands on
    // the screen.
    f.seconds(0.5f);
    auto* cell = panel->getItemById(itemId);
    if (!cell || !f.tap(cell->entity())) return false;
    f.h.runFrames(2);
    return true;
}

// A view of a side window: how it opens, and the taps that bring its page up (none: as it opens).
struct SideView {
    // Serves both as the trace label of a failure and as the name of the written picture, so it
    // must differ between views.
    const char* name;
    std::function<UIGameWindow*(PlayFixture&)> open;
    // Runs after the window has opened and had time to settle; false fails the test. An empty
    // function means that the view needs no further step.
    std::function<bool(PlayFixture&, UIGameWindow*)> show;
};

// The list is built once and shared by both tests. Its lambdas capture nothing, so a view keeps no
// state from one fixture to the next.
const std::vector<SideView>& sideViews() {
    static const std::vector<SideView> views = {
        {"inventory", openInventory, nullptr},
        {"inventory_longest_name", openInventory,
         [](PlayFixture& f, UIGameWindow* w) {
             // The widest item is looked for here, not when the list is built, because the answer
             // depends on the language in force and on the cells of the open window.
             auto* panel = static_cast<UIInventoryWindow*>(w)->uiEquipmentItemPanel();
             return selectItem(f, panel, widestItem(panel, false));
         }},
        {"inventory_longest_desc", openInventory,
         [](PlayFixture& f, UIGameWindow* w) {
             auto* panel = static_cast<UIInventoryWindow*>(w)->uiEquipmentItemPanel();
             return selectItem(f, panel, widestItem(panel, true));
         }},
        {"quest", openQuests, nullptr},
        {"quest_daily", openQuests,
         [](PlayFixture& f, UIGameWindow*) { return f.h.tap("RootCanvas/UIQuestWindow/Panel/Tabs/DailyTab"); }},
        {"shop", openShop, nullptr},
        {"shop_products", openShop,
         [](PlayFixture& f, UIGameWindow* w) {
             // The scroll position is set directly, 1 being the right end, and two frames let the
             // layout follow.
             static_cast<UIShopWindow*>(w)->m_scrollRect->setHorizontalNormalizedPosition(1.f);
             f.h.runFrames(2);
             return true;
         }},
        {"package", openPackage, nullptr},
        {"option", openOptions, nullptr},
        {"option_music", openOptions,
         [](PlayFixture& f, UIGameWindow*) { return f.h.tap("RootCanvas/UIOptionWindow/Panel/Tabs/MusicTab"); }},
        {"review", openReview, nullptr},
    };
    return views;
}

}  // namespace

// Each view gets a fresh fixture, so counts, quest progress and open windows do not carry over to
// the next one.
TEST(SideWindowLook, EachWindowDrawsWithTheGamesArtAndTexts) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    for (const SideView& view : sideViews()) {
        SCOPED_TRACE(view.name);
        // Declared before the fixture, so messages logged while the tables and the scene load are
        // checked too.
        engine::testing::LogCapture log;
        PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        UIGameWindow* w = view.open(f);
        ASSERT_NE(w, nullptr);
        f.seconds(0.8f);
        if (view.show) {
            ASSERT_TRUE(view.show(f, w));
            f.seconds(0.6f);
        }
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        // Missing art and missing texts are recognised by their log messages, which is why the
        // frame is rendered before the log is read.
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_FALSE(log.contains("getText, not found"));
        gametest::writeShot(target, view.name);
    }
    engine::Screen::reset();
}

// Every view of every side window in each of the 17 languages: no text leaves its box.
TEST(SideWindowLook, EveryTextFitsItsBoxInEveryLanguage) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    // With 11 views and 17 languages this builds 187 fixtures.
    for (eLanguage language : gametest::kAllLanguages) {
        for (const SideView& view : sideViews()) {
            SCOPED_TRACE(std::string(view.name) + " in language " + std::to_string(static_cast<int>(language)));
            PlayFixture f{gametest::kShipped};
            ASSERT_TRUE(f.tablesLoaded());
            // The language is set before the window opens, so the texts are filled in with it. The
            // scope is declared after the fixture and therefore ends first.
            gametest::LanguageScope scope(language);
            UIGameWindow* w = view.open(f);
            ASSERT_NE(w, nullptr);
            f.seconds(0.8f);
            if (view.show) {
                ASSERT_TRUE(view.show(f, w));
                f.seconds(0.6f);
            }
            // ADD_FAILURE does not stop the test, so one run reports every overflowing text of
            // every view.
            for (const auto& o : gametest::overflowingTexts(w->entity())) ADD_FAILURE() << o.describe();
            if (language == eLanguage::De || language == eLanguage::Ru || language == eLanguage::Th) {
                engine::sdl::OffscreenTarget target;
                ASSERT_TRUE(target.ok());
                target.render();
                // The language number in the name keeps the three pictures of a view from
                // overwriting one another.
                gametest::writeShot(target, std::string(view.name) + "_" + std::to_string(static_cast<int>(language)));
            }
        }
    }
    engine::Screen::reset();
}
