// The map window through taps on the real canvas: the fishing maps two to a
// row, each cell's state on the island and at sea, the sail that a tap asks
// for, the way home from the island's strip; and the window as the player
// sees it, with every text inside its box in the 17 languages.
#include <gtest/gtest.h>

#include <map>
#include <set>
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
#include "game/ui/map/UIMapScroll.h"
#include "game/ui/map/UIMapWindow.h"
#include "game/ui/map/templates/MapTemplates.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/world/map/MapManager.h"
#include "tests/support/PlayFixture.h"
#include "tests/game/ui/play/HudPaths.h"
#include "tests/support/EntityTaps.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LookShots.h"
#include "tests/support/TextFit.h"

using namespace hudtest;

namespace {

using gametest::tapEntity;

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
        gametest::PlayFixture s{kSea};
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
    gametest::PlayFixture s{kSea};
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
    gametest::PlayFixture s{kSea};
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

// The map look tests' set-up: the Play scene over the game's tables and art
// at the design size, measured with the fonts it is drawn with, map 5 still
// to come and map 2 open; placeholder art in a drawn frame is a failure.
struct MapLook {
    struct DesignScreen {
        DesignScreen() {
            engine::sdl::SdlFontMetrics::install();
            engine::Screen::setSize(1920, 1080);
        }
        ~DesignScreen() { engine::Screen::reset(); }
    } screen;  // first in, last out: the fixture goes before the screen is reset
    engine::testing::LogCapture log;
    gametest::PlayFixture f{gametest::kShipped};
    gametest::RowPatch<MapRow> last{eTable::Map, 5};

    MapLook() {
        EXPECT_NE(f.playWindow, nullptr);
        last->active = false;
        DBHelper::getDB<UserMapDB>(eDB::Map)->acquire(2);
    }
    // The frame drawn without placeholder art, and written to WM_UI_SHOTS as name.
    void shoot(engine::sdl::OffscreenTarget& target, const char* name) {
        target.render();
        EXPECT_FALSE(log.contains("placeholder"));
        gametest::writeShot(target, name);
    }
    // In each of the 17 languages: refresh() shows the texts again, the fixed labels below labels are set
    // as at start, and no text below root leaves its box.
    template <class F>
    void textsFitInEveryLanguage(engine::Entity* labels, engine::Entity* root, F refresh) {
        for (eLanguage language : gametest::kAllLanguages) {
            SCOPED_TRACE(static_cast<int>(language));
            gametest::LanguageScope scope(language);
            refresh();
            gametest::applyFixedTexts(labels, false);
            f.h.runFrames(2);
            for (const auto& o : gametest::overflowingTexts(root)) ADD_FAILURE() << o.describe();
        }
    }
};

// The game's five maps make rows of two, two and one; the window drawn at
// the design size with the game's art, and in every language no text leaves
// its box. With WM_UI_SHOTS set to a folder the frame is written there.
TEST(MapWindowLook, TheGamesMapsInRowsOfTwoWithEveryTextInsideItsBox) {
    MapLook look;
    ASSERT_NE(look.f.playWindow, nullptr);
    // Every face a cell can show: open, locked by its fish, to come, and the one at sea.
    MapManager::instance()->setCurMapId(2);
    MapManager::instance()->setMapFocus(eMapFocus::Fishing);
    UIMapWindow* w = openMap(look.f.h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowSizes(w), (std::vector<int>{2, 2, 1}));
    EXPECT_TRUE(on(cellOf(w, 2)->m_objCurPanel));
    EXPECT_TRUE(on(cellOf(w, 3)->m_objOpenConditionPanel));
    EXPECT_TRUE(on(cellOf(w, 5)->m_objCommingSoonText));
    // The land strip's panels follow the play state, which this scene never enters: show both to measure them.
    w->m_uiMapLandLayoutGroupItem->m_objCurPanel->setActive(true);
    w->m_uiMapLandLayoutGroupItem->m_objMovePanel->setActive(true);
    engine::sdl::OffscreenTarget target;
    ASSERT_TRUE(target.ok());
    // The top of the list, then its end, scrolled to.
    auto* content = engine::ui::RectTransform::of(engine::World::instance().findByPath(std::string(kWindow) + "Maps/Viewport/Content"));
    ASSERT_NE(content, nullptr);
    for (const char* name : {"map_window_1920", "map_window_end_1920"}) {
        look.shoot(target, name);
        content->setAnchoredPosition({0, content->rect().height - 712});
        look.f.h.runFrames(2);
    }
    content->setAnchoredPosition({0, 0});
    look.textsFitInEveryLanguage(w->entity(), w->entity(), [&] { w->initialize(w->createData()); });
    MapManager::instance()->setMapFocus(eMapFocus::Land);
}

// The map rows on the recycling scroller, on a scroll view built as a
// window's template would build it: 250 units tall, so two and a half rows
// show at once.
struct MapScroll {
    static constexpr float kViewHeight = 250;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RecyclingScroller* scroller = nullptr;
    UIMapScrollController* controller = nullptr;
    engine::Entity* content = nullptr;

    explicit MapScroll(const std::vector<int>& mapIds, float height = kViewHeight) {
        engine::Node view(engine::World::instance().findByPath("RootCanvas"));
        view = view.child("MapScroll").rect({0.5f, 0.5f}, {MapTemplates::kRowWidth, height});
        view.active(false);  // woken once its references are set
        view.add<engine::ui::Image>()->setColor({1, 1, 1, 0});  // catches drags between rows, unseen
        engine::Node viewport = view.child("Viewport").fullScreen();
        viewport.add<engine::ui::RectMask2D>();
        engine::Node list = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        content = list.entity();
        scroll = view.add<engine::ui::ScrollRect>();
        scroll->setHorizontal(false);
        scroll->setMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        scroll->setInertia(false);
        scroll->setViewport(engine::ui::RectTransform::of(viewport.entity()));
        scroll->setContent(engine::ui::RectTransform::of(content));
        scroller = view.add<engine::ui::RecyclingScroller>();
        scroller->m_scrollRect = scroll;
        controller = view.add<UIMapScrollController>();
        controller->m_scroller = scroller;
        view.active(true);
        controller->initialize();
        for (int id : mapIds) {
            auto data = std::make_shared<UIMapScrollCellData>();
            data->mapRow = GameTableManager::instance()->getRow<MapRow>(eTable::Map, id);
            controller->addData(data);
        }
        controller->reloadData();
    }

    // The views in use, as the map each shows by data index.
    std::map<int, int> shown() const {
        std::map<int, int> out;
        for (const auto& [index, e] : scroller->activeCellViews())
            if (auto* c = e ? e->getComponent<UIMapScrollCellView>() : nullptr; c && c->data() && c->data()->mapRow)
                out[index] = c->data()->mapRow->id;
        return out;
    }
    UIMapScrollCellView* row(int mapId) const {
        for (const auto& [index, e] : scroller->activeCellViews())
            if (auto* c = e ? e->getComponent<UIMapScrollCellView>() : nullptr;
                c && c->data() && c->data()->mapRow && c->data()->mapRow->id == mapId)
                return c;
        return nullptr;
    }
    std::set<engine::Entity*> views() const {
        std::set<engine::Entity*> out;
        for (const auto& e : content->children()) out.insert(e.get());
        return out;
    }
    // A finger drag up the list by dy units, a move a frame.
    void dragUp(engine::testing::Harness& h, float dy) {
        engine::Vector3 c[4];
        engine::ui::RectTransform::of(scroll->entity())->getWorldCorners(c);
        const engine::Vector2 from = engine::ui::Input::worldToScreen(scroll->entity(), (c[0] + c[2]) * 0.5f);
        // Screen y grows upwards, from the bottom edge.
        h.pointerDown(from);
        for (int i = 1; i <= 8; ++i) {
            h.pointerMove({from.x, from.y + dy * static_cast<float>(i) / 8});
            h.runFrame();
        }
        h.pointerUp({from.x, from.y + dy});
        h.runFrames(2);
    }
};

Face faceOf(UIMapScrollCellView* c) {
    return {false, on(c->m_objCommingSoonText), on(c->m_objMovePanel), on(c->m_objCurPanel),
            on(c->m_objOpenConditionPanel), c->m_imgMapIcon->material() != nullptr};
}

// The game's five maps: 1 (where the player is, on the island), 2 and 4
// open, 3 locked by its fish, 5 still to come. The list makes views only for
// the rows in sight and hands them on as a drag scrolls it; each row shows
// its own map; a tap on an open map asks to sail there and a yes sails, a
// locked map asks nothing.
TEST(MapScroll, RowsRecycleAsADragScrollsEachShowsItsMapAndATapSailsToAnOpenOne) {
    gametest::PlayFixture s{{.tables = gametest::Tables::Shipped, .rig = true, .playWindow = false, .boat = true,
                             .tutorialsDone = true}};
    ASSERT_NE(s.player, nullptr);
    gametest::RowPatch<MapRow> map5(eTable::Map, 5);
    map5->active = false;
    auto* maps = DBHelper::getDB<UserMapDB>(eDB::Map);
    maps->acquire(2);
    maps->acquire(4);
    ASSERT_FALSE(maps->isAcquired(3));
    ASSERT_TRUE(s.toSea(1));  // and back: the island, with map 1 the current map
    s.toLand();
    ASSERT_EQ(MapManager::instance()->curMapId(), 1);
    ASSERT_EQ(MapManager::instance()->mapFocus(), eMapFocus::Land);

    MapScroll list({1, 2, 3, 4, 5});
    s.h.runFrames(2);
    EXPECT_EQ(list.controller->GetNumberOfCells(list.scroller), 5);
    EXPECT_EQ(engine::ui::RectTransform::of(list.content)->rect().height, 5 * UIMapScrollController::kCellSize);
    EXPECT_EQ(list.shown(), (std::map<int, int>{{0, 1}, {1, 2}, {2, 3}})) << "only the rows in sight";
    EXPECT_EQ(list.views().size(), 3u);
    const std::set<engine::Entity*> leaving = {list.row(1)->entity(), list.row(2)->entity()};

    const Face here = {false, false, false, true, false, false};
    const Face open = {false, false, true, false, false, false};
    const Face locked = {false, false, false, false, true, false};  // never greyed on the scroller
    const Face soon = {false, true, false, false, false, false};
    auto check = [&](int mapId, const Face& face) {
        SCOPED_TRACE(mapId);
        UIMapScrollCellView* row = list.row(mapId);
        ASSERT_NE(row, nullptr);
        const MapRow* map = GameTableManager::instance()->getRow<MapRow>(eTable::Map, mapId);
        EXPECT_EQ(describe(faceOf(row)), describe(face));
        EXPECT_EQ(row->m_textName->text(), StringHelper::get(map->mapNameId));
        EXPECT_EQ(row->m_imgMapIcon->spriteName(), map->iconName);
        EXPECT_EQ(engine::ui::RectTransform::of(row->entity())->rect().height, UIMapScrollController::kCellSize);
        // The picture stays inside its own row, a map to come too.
        engine::Vector3 r[4], p[4];
        engine::ui::RectTransform::of(row->entity())->getWorldCorners(r);
        row->m_imgMapIcon->rectTransform()->getWorldCorners(p);
        EXPECT_TRUE(p[0].x >= r[0].x && p[0].y >= r[0].y && p[2].x <= r[2].x && p[2].y <= r[2].y);
        // The fish that opens the map, its picture shown though it is not caught yet.
        EXPECT_EQ(row->m_uiFishLayoutGroupItem->tableId(), map->openConditionFishId);
        EXPECT_TRUE(row->m_uiFishLayoutGroupItem->m_forceActiveIcon);
        if (face.condition) {
            const FishRow* fish = GameTableManager::instance()->getRow<FishRow>(eTable::Fish, map->openConditionFishId);
            EXPECT_EQ(row->m_textOpenCondition->text(),
                      StringHelper::get(eString::OpenMapCondition, StringHelper::get(fish->nameId),
                                        StringHelper::get(map->mapNameId)));
        }
    };
    check(1, here);  // the current map, though the player is on the island
    check(2, open);
    check(3, locked);

    // Dragged up two rows: rows 0 and 1 leave and their views come back for 3 and 4. Between two rows
    // four are in sight, so four views serve the five rows.
    list.dragUp(s.h, 2 * UIMapScrollController::kCellSize);
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(list.content)->anchoredPosition().y, 200);
    EXPECT_EQ(list.shown(), (std::map<int, int>{{2, 3}, {3, 4}, {4, 5}}));
    EXPECT_EQ(list.views().size(), 4u);
    int reused = 0;
    for (int mapId : {4, 5}) reused += list.row(mapId) && leaving.count(list.row(mapId)->entity()) ? 1 : 0;
    EXPECT_GE(reused, 1) << "the rows that scrolled out serve the rows that scrolled in";
    check(3, locked);
    check(4, open);
    check(5, soon);
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::MessageWindow)) << "a drag is not a tap";

    // A map to come and a locked one ask nothing.
    for (int mapId : {5, 3}) {
        tapEntity(s.h, list.row(mapId)->entity());
        s.h.runFrames(10);
        EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::MessageWindow)) << mapId;
    }
    // An open one asks by its name; yes sails there.
    tapEntity(s.h, list.row(4)->entity());
    s.h.runFrames(40);
    auto* ask = GameUIManager::instance()->getWindowByPath<UIMessageWindow>(eWindow::MessageWindow);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_desc->text(), StringHelper::get(eString::MsgAskMoveMap, StringHelper::get(550004)));
    ASSERT_TRUE(s.h.tap("RootCanvas/UIMessageWindow/Panel/YesButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.scene->getCurStateCase() == PE::Fishing; }, 900));
    EXPECT_EQ(MapManager::instance()->curMapId(), 4);
}

// What the controller holds: a row taken out is gone at the next reload,
// and disposing drops them all.
TEST(MapScroll, ARemovedRowGoesAtTheReloadAndDisposingEmptiesTheList) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    MapScroll list({1, 2});
    s.h.runFrames(2);
    ASSERT_EQ(list.shown(), (std::map<int, int>{{0, 1}, {1, 2}}));
    list.controller->removeData(list.row(1)->data());
    list.controller->reloadData();
    s.h.runFrames(2);
    EXPECT_EQ(list.shown(), (std::map<int, int>{{0, 2}}));
    list.controller->Dispose();
    EXPECT_EQ(list.controller->datasCount(), 0);
    list.controller->reloadData();
    s.h.runFrames(2);
    EXPECT_TRUE(list.shown().empty());
}

// The rows as the player would see them, every face a row can show (here,
// open, locked by its fish, to come) with the game's art, and in every
// language no text leaves its box. With WM_UI_SHOTS set to a folder the
// frame is written there.
TEST(MapScrollLook, EveryFaceOfARowWithItsTextsInsideTheirBoxes) {
    MapLook look;
    ASSERT_NE(look.f.playWindow, nullptr);
    DBHelper::getDB<UserMapDB>(eDB::Map)->acquire(4);
    MapManager::instance()->setCurMapId(1);  // back from map 1
    MapScroll list({1, 2, 3, 4, 5}, 5 * UIMapScrollController::kCellSize);
    look.f.h.runFrames(2);
    ASSERT_EQ(list.shown().size(), 5u);
    EXPECT_TRUE(on(list.row(1)->m_objCurPanel));
    EXPECT_TRUE(on(list.row(2)->m_objMovePanel));
    EXPECT_TRUE(on(list.row(3)->m_objOpenConditionPanel));
    EXPECT_TRUE(on(list.row(5)->m_objCommingSoonText));
    engine::sdl::OffscreenTarget target;
    ASSERT_TRUE(target.ok());
    look.shoot(target, "map_scroll_1920");
    look.textsFitInEveryLanguage(list.content, list.scroll->entity(), [&] { list.controller->refreshActiveCellViews(); });
}
