// The map window through taps on the real canvas: the fishing maps two to a
// row, each cell's state on the island and at sea, the sail that a tap asks
// for, the way home from the island's strip; and the window as the player
// sees it, with every text inside its box in the 17 languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/keys/eString.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/base/UIStringTableApplyer.h"
#include "game/ui/map/UIMapScroll.h"
#include "game/ui/map/UIMapWindow.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/world/map/MapManager.h"
#include "tests/support/PlayFixture.h"
#include "tests/game/ui/play/PlaySeaFixture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TextFit.h"

using namespace hudtest;

namespace {

constexpr const char* kWindow = "RootCanvas/UIMapWindow/Panel/";

UIMapWindow* openMap(engine::testing::Harness& h) {
    UIMapWindow* w = WindowHelper::openMapWindow(nullptr);
    h.runFrames(40);  // its fade-in
    return w;
}

// The map cells in table order, row by row.
std::vector<UIMapLayoutGroupItem*> cells(UIMapWindow* w) {
    std::vector<UIMapLayoutGroupItem*> out;
    for (const auto& row : w->mapGridLayoutGroup()->getItemEnumerator()) {
        auto* r = dynamic_cast<UIMapGridLayoutGroupItem*>(row.get());
        if (!r) continue;
        for (const auto& cell : r->m_mapLayoutGroup->getItemEnumerator())
            if (auto* c = dynamic_cast<UIMapLayoutGroupItem*>(cell.get())) out.push_back(c);
    }
    return out;
}

// The number of maps in each row of the grid.
std::vector<int> rowSizes(UIMapWindow* w) {
    std::vector<int> out;
    for (const auto& row : w->mapGridLayoutGroup()->getItemEnumerator())
        if (auto* r = dynamic_cast<UIMapGridLayoutGroupItem*>(row.get())) out.push_back(r->m_mapLayoutGroup->itemCount());
    return out;
}

UIMapLayoutGroupItem* cellOf(UIMapWindow* w, int mapId) {
    for (UIMapLayoutGroupItem* c : cells(w))
        if (c->mapRow() && c->mapRow()->id == mapId) return c;
    return nullptr;
}

// A tap at the centre of an entity found by other means than its path (the cells share names).
void tapEntity(engine::testing::Harness& h, engine::Entity* e) {
    engine::Vector3 c[4];
    engine::ui::RectTransform::of(e)->getWorldCorners(c);
    const engine::Vector2 p = engine::ui::Input::worldToScreen(e, (c[0] + c[2]) * 0.5f);
    h.pointerDown(p);
    h.pointerUp(p);
}

bool on(const engine::Ref<engine::Entity>& e) { return e && e->activeInHierarchy(); }

struct Face {
    bool name, soon, move, here, condition, gray;
};

Face faceOf(UIMapLayoutGroupItem* c) {
    return {on(c->m_objNamePanel), on(c->m_objCommingSoonText), on(c->m_objMovePanel), on(c->m_objCurPanel),
            on(c->m_objOpenConditionPanel), c->m_imgMapIcon->material() != nullptr};
}

std::string describe(const Face& f) {
    return std::string("name ") + (f.name ? "1" : "0") + " soon " + (f.soon ? "1" : "0") + " move " +
           (f.move ? "1" : "0") + " here " + (f.here ? "1" : "0") + " condition " + (f.condition ? "1" : "0") +
           " gray " + (f.gray ? "1" : "0");
}

}  // namespace

// The fixture's maps: 1 is open from the start, 2 is still to come and opens with fish 2.
TEST(MapWindow, EachMapShowsItsStateOnTheIslandAndAtSea) {
    struct Case {
        const char* name;
        bool atSea;
        bool map2Active, map2Acquired;
        Face map1, map2;
        bool landHere;  // the island's strip says "you are here" (else it offers the way home)
    };
    const Face open = {true, false, true, false, false, false};
    const Face here = {true, false, false, true, false, false};
    const Face soon = {false, true, false, false, false, true};
    const Face locked = {true, false, false, false, true, true};
    const Case cases[] = {
        {"island, map 2 to come", false, false, false, open, soon, true},
        {"island, map 2 locked by its fish", false, true, false, open, locked, true},
        {"island, map 2 open", false, true, true, open, open, true},
        {"at sea on map 1, map 2 locked", true, true, false, here, locked, false},
        {"at sea on map 1, map 2 open", true, true, true, here, open, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySea s;
        ASSERT_NE(s.player, nullptr);
        gametest::RowPatch<MapRow> map2(eTable::Map, 2);
        map2->active = c.map2Active;
        if (c.map2Acquired) DBHelper::getDB<UserMapDB>(eDB::Map)->acquire(2);
        if (c.atSea) ASSERT_TRUE(s.toSea());
        else s.toLand();
        UIMapWindow* w = openMap(s.h);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(rowSizes(w), std::vector<int>{2});
        UIMapLayoutGroupItem* m1 = cellOf(w, 1);
        UIMapLayoutGroupItem* m2 = cellOf(w, 2);
        ASSERT_TRUE(m1 && m2);
        EXPECT_EQ(describe(faceOf(m1)), describe(c.map1));
        EXPECT_EQ(describe(faceOf(m2)), describe(c.map2));
        EXPECT_EQ(m1->m_textName->text(), StringHelper::get(801));
        // A map to come lifts its picture over its label.
        EXPECT_EQ(m2->m_imgMapIcon->rectTransform()->anchoredPosition().y, c.map2Active ? 0.f : 60.f);
        if (c.map2.condition) {
            const FishRow* fish = GameTableManager::instance()->getRow<FishRow>(eTable::Fish, 2);
            EXPECT_EQ(m2->m_textOpenCondition->text(),
                      StringHelper::get(eString::OpenMapCondition, StringHelper::get(fish->nameId), StringHelper::get(802)));
            EXPECT_EQ(m2->m_uiFishLayoutGroupItem->tableId(), 2);
        }
        UIMapLandLayoutGroupItem* land = w->m_uiMapLandLayoutGroupItem.get();
        EXPECT_EQ(on(land->m_objCurPanel), c.landHere);
        EXPECT_EQ(on(land->m_objMovePanel), !c.landHere);
    }
}

TEST(MapWindow, ATapOnAnOpenMapAsksThenSailsThereALockedOneDoesNothing) {
    PlaySea s;
    ASSERT_NE(s.player, nullptr);
    gametest::RowPatch<MapRow> map2(eTable::Map, 2);
    map2->active = true;  // but not acquired
    s.toLand();
    UIMapWindow* w = openMap(s.h);
    ASSERT_NE(w, nullptr);

    tapEntity(s.h, cellOf(w, 2)->entity());
    s.h.runFrames(10);
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::MessageWindow)) << "a locked map asks nothing";
    EXPECT_EQ(s.scene->getCurStateCase(), PE::Land);

    tapEntity(s.h, cellOf(w, 1)->entity());
    s.h.runFrames(40);
    auto* ask = GameUIManager::instance()->getWindowByPath<UIMessageWindow>(eWindow::MessageWindow);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_desc->text(), StringHelper::get(eString::MsgAskMoveMap, StringHelper::get(801)));
    ASSERT_TRUE(s.h.tap("RootCanvas/UIMessageWindow/Panel/YesButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.scene->getCurStateCase() == PE::Fishing; }, 900));
    EXPECT_EQ(MapManager::instance()->curMapId(), 1);
    EXPECT_EQ(MapManager::instance()->mapFocus(), eMapFocus::Fishing);
}

TEST(MapWindow, TheIslandStripSailsHomeFromTheSeaAndDoesNothingOnTheIsland) {
    PlaySea s;
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    UIMapWindow* w = openMap(s.h);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(s.h.tap(std::string(kWindow) + "Land"));
    s.h.runFrames(60);
    EXPECT_EQ(s.scene->getCurStateCase(), PE::Land);
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::MessageWindow));

    // Kept in memory: closed and opened again at sea, it shows the sea's state.
    ASSERT_TRUE(s.h.tap(std::string(kWindow) + "CloseButton"));
    s.h.runFrames(40);
    ASSERT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::MapWindow));
    ASSERT_TRUE(s.toSea());
    w = openMap(s.h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(on(cellOf(w, 1)->m_objCurPanel));
    EXPECT_TRUE(on(w->m_uiMapLandLayoutGroupItem->m_objMovePanel));
    ASSERT_TRUE(s.h.tap(std::string(kWindow) + "Land"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.scene->getCurStateCase() == PE::Land; }, 900));
}

// The game's five maps make rows of two, two and one; the window drawn at
// the design size with the game's art, and in every language no text leaves
// its box. With WM_UI_SHOTS set to a folder the frame is written there.
TEST(MapWindowLook, TheGamesMapsInRowsOfTwoWithEveryTextInsideItsBox) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    engine::testing::LogCapture log;
    {
        gametest::PlayFixture f{gametest::kShipped};
        ASSERT_NE(f.playWindow, nullptr);
        // Every face a cell can show: open, locked by its fish, to come, and the one at sea.
        gametest::RowPatch<MapRow> last(eTable::Map, 5);
        last->active = false;
        DBHelper::getDB<UserMapDB>(eDB::Map)->acquire(2);
        MapManager::instance()->setCurMapId(2);
        MapManager::instance()->setMapFocus(eMapFocus::Fishing);
        UIMapWindow* w = openMap(f.h);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(rowSizes(w), (std::vector<int>{2, 2, 1}));
        EXPECT_TRUE(on(cellOf(w, 2)->m_objCurPanel));
        EXPECT_TRUE(on(cellOf(w, 3)->m_objOpenConditionPanel));
        EXPECT_TRUE(on(cellOf(w, 5)->m_objCommingSoonText));
        // The land strip's panels follow the play state, which this scene never enters: show both to measure them.
        w->m_uiMapLandLayoutGroupItem->m_objCurPanel->setActive(true);
        w->m_uiMapLandLayoutGroupItem->m_objMovePanel->setActive(true);
        if (auto* menu = engine::World::instance().findByPath("RootCanvas/MenuButton")) menu->setActive(false);
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        const char* shots = std::getenv("WM_UI_SHOTS");
        // The top of the list, then its end, scrolled to.
        auto* content = engine::ui::RectTransform::of(engine::World::instance().findByPath(std::string(kWindow) + "Maps/Viewport/Content"));
        ASSERT_NE(content, nullptr);
        for (const char* name : {"map_window_1920.png", "map_window_end_1920.png"}) {
            target.render();
            EXPECT_FALSE(log.contains("placeholder"));
            if (shots) {
                std::filesystem::create_directories(shots);
                target.writePng(std::filesystem::path(shots) / name);
            }
            content->setAnchoredPosition({0, content->rect().height - 712});
            f.h.runFrames(2);
        }
        content->setAnchoredPosition({0, 0});
        for (eLanguage language : gametest::kAllLanguages) {
            SCOPED_TRACE(static_cast<int>(language));
            gametest::LanguageScope scope(language);
            w->initialize(w->createData());
            // The fixed labels as their applyers set them at start, in this language.
            for (auto* a : w->entity()->getComponentsInChildren<UIStringTableApplyer>(false))
                TextExtension::setText(a->entity()->getComponent<engine::ui::Text>(), StringHelper::get(a->m_stringId));
            f.h.runFrames(2);
            for (const auto& o : gametest::overflowingTexts(w->entity())) ADD_FAILURE() << o.describe();
        }
        MapManager::instance()->setMapFocus(eMapFocus::Land);
    }
    engine::Screen::reset();
}

// The scroller's rows of maps, on a scroll view the test builds as a window
// template would: the current map is marked on the island too, a locked map
// shows its fish with its picture on, and a tap on an open map asks to sail.
TEST(MapScroll, RowsMarkTheCurrentMapOnTheIslandTooAndATapAsksToSail) {
    PlaySea s;
    ASSERT_NE(s.player, nullptr);
    gametest::RowPatch<MapRow> map2(eTable::Map, 2);
    map2->active = true;  // but not acquired
    s.toLand();
    ASSERT_EQ(MapManager::instance()->curMapId(), 1);
    ASSERT_EQ(MapManager::instance()->mapFocus(), eMapFocus::Land);

    engine::Node view(engine::World::instance().findByPath("RootCanvas"));
    view = view.child("MapScroll").rect({0.5f, 0.5f}, {1400, 600});
    view.active(false);  // woken once its references are set
    engine::Node viewport = view.child("Viewport").fullScreen();
    viewport.add<engine::ui::RectMask2D>();
    engine::Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    auto* scroller = view.add<engine::ui::RecyclingScroller>();
    scroller->m_scrollRect = scroll;
    auto* controller = view.add<UIMapScrollController>();
    controller->m_scroller = scroller;
    view.active(true);
    controller->initialize();
    for (int id : {1, 2}) {
        auto data = std::make_shared<UIMapScrollCellData>();
        data->mapRow = GameTableManager::instance()->getRow<MapRow>(eTable::Map, id);
        controller->addData(data);
    }
    controller->reloadData();
    s.h.runFrames(2);

    auto rowOf = [&](int mapId) -> UIMapScrollCellView* {
        for (const auto& [index, e] : scroller->activeCellViews())
            if (auto* c = e ? e->getComponent<UIMapScrollCellView>() : nullptr; c && c->data()->mapRow->id == mapId)
                return c;
        return nullptr;
    };
    ASSERT_EQ(scroller->activeCellViews().size(), 2u);
    UIMapScrollCellView* first = rowOf(1);
    UIMapScrollCellView* second = rowOf(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(engine::ui::RectTransform::of(first->entity())->rect().height, UIMapScrollController::kCellSize);
    EXPECT_TRUE(on(first->m_objCurPanel)) << "the current map, though the player is on the island";
    EXPECT_FALSE(on(first->m_objMovePanel));
    EXPECT_FALSE(on(second->m_objMovePanel));
    EXPECT_TRUE(on(second->m_objOpenConditionPanel));
    EXPECT_EQ(second->m_uiFishLayoutGroupItem->tableId(), 2);
    EXPECT_TRUE(second->m_uiFishLayoutGroupItem->m_forceActiveIcon);
    EXPECT_EQ(second->m_imgMapIcon->material(), nullptr) << "the scroller never greys a map";

    tapEntity(s.h, second->entity());
    s.h.runFrames(10);
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::MessageWindow));
    tapEntity(s.h, first->entity());
    s.h.runFrames(40);
    auto* ask = GameUIManager::instance()->getWindowByPath<UIMessageWindow>(eWindow::MessageWindow);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_desc->text(), StringHelper::get(eString::MsgAskMoveMap, StringHelper::get(801)));

    // A row taken out is gone at the next reload; disposing drops the rest.
    controller->removeData(second->data());
    controller->reloadData();
    s.h.runFrames(2);
    EXPECT_EQ(scroller->activeCellViews().size(), 1u);
    controller->Dispose();
    EXPECT_EQ(controller->datasCount(), 0);
}
