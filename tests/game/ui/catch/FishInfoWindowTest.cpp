// The bait-tip and fish-info windows and the fish cell that opens the
// information, through the real canvas over the fixture tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/tables/FishTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/catch/UIBaitTipWindow.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/map/UIMapMiniLayoutGroupItem.h"
#include "tests/game/ui/catch/CatchFixture.h"

using catchtest::CatchFixture;
using catchtest::db;
using gametest::RowPatch;

namespace {

std::vector<int> tipIds(UIBaitTipWindow* w) {
    std::vector<int> ids;
    for (auto& ref : w->m_uiBaitTipLayoutGroup->getItemEnumerator())
        if (auto* cell = dynamic_cast<UIFishLayoutGroupItem*>(ref.get())) ids.push_back(cell->tableId());
    return ids;
}

UIBaitTipWindow* openTip(int fishTableId) {
    auto d = std::make_shared<UIBaitTipWindowCreateData>();
    d->fishTableId = fishTableId;
    return dynamic_cast<UIBaitTipWindow*>(WindowHelper::openBaitTipWindow(d));
}

}  // namespace

TEST(BaitTipWindow, ListsTheActiveFishOfTheCatchsTypeOneGradeUp) {
    // Fixture fish of type Fish: 1 Large, 2 Small, 3 Small (inactive), 7 Small, 8 BigHuge.
    struct Row {
        int catchId;
        std::vector<int> listed;
    };
    for (const Row& row : {Row{2, {1}}, Row{8, {8}}, Row{1, {}}}) {
        SCOPED_TRACE(row.catchId);
        CatchFixture f;
        UIBaitTipWindow* w = openTip(row.catchId);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(tipIds(w), row.listed);
        EXPECT_EQ(w->m_desc->text(),
                  StringHelper::get(eString::UseBaitToCaughtFish, StringHelper::get(540000 + row.catchId)));
        // Shown as caught and not a way into the information window.
        for (auto& ref : w->m_uiBaitTipLayoutGroup->getItemEnumerator()) {
            auto* cell = dynamic_cast<UIFishLayoutGroupItem*>(ref.get());
            EXPECT_FLOAT_EQ(cell->m_canvasGroupPanel->alpha(), 1.f);
            EXPECT_FALSE(cell->canClick());
        }
    }
    // A Huge catch lists the top grade: the grade above Huge.
    CatchFixture f;
    RowPatch<FishRow> huge(eTable::Fish, 7);
    huge->fishGradeType = eFishGradeType::Huge;
    UIBaitTipWindow* w = openTip(7);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(tipIds(w), std::vector<int>{8});
}

TEST(FishInfoWindow, ShowsTheFishItsPlainPriceAndTheMapsItLivesIn) {
    CatchFixture f;
    RowPatch<FishRow> fish(eTable::Fish, 1);
    fish->price = 12345;
    fish->habitatMapIds = {0, 2, -1, 1};
    auto d = std::make_shared<UIFishInfoWindowCreateData>();
    d->tableId = 1;
    auto* w = dynamic_cast<UIFishInfoWindow*>(WindowHelper::openFishInfoWindow(d));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_textName->text(), StringHelper::get(540001));
    EXPECT_EQ(w->m_textDesc->text(), StringHelper::get(541001));
    EXPECT_EQ(w->m_textPrice->text(), "12,345");
    std::vector<std::string> maps;
    for (auto& ref : w->m_mapMiniLayoutGroup->getItemEnumerator())
        maps.push_back(dynamic_cast<UIMapMiniLayoutGroupItem*>(ref.get())->m_imgMapMiniIcon->spriteName());
    EXPECT_EQ(maps.size(), 2u) << "only map ids above 0, in their order";
    EXPECT_EQ(w->m_fishLayoutGroupItem->tableId(), 1);
    // Not caught yet: a black silhouette at half alpha.
    EXPECT_FLOAT_EQ(w->m_fishLayoutGroupItem->m_canvasGroupPanel->alpha(), 0.5f);
    EXPECT_EQ(w->m_fishLayoutGroupItem->m_fishIcon->color().r, 0.f);

    // No habitat above 0: an empty list.
    fish->habitatMapIds = {0};
    w->onClose();
    f.seconds(0.5f);
    w = dynamic_cast<UIFishInfoWindow*>(WindowHelper::openFishInfoWindow(d));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_mapMiniLayoutGroup->itemCount(), 0);
}

TEST(FishCell, ATipListCellIgnoresTapsAndAClickableCellOpensTheFishInfo) {
    // The tip list's cells cannot be clicked; the info window opens only from clickable cells.
    CatchFixture f;
    db<UserCatalogDB>(eDB::Catalog)->addFish(1);
    UIBaitTipWindow* w = openTip(2);
    ASSERT_NE(w, nullptr);
    f.seconds(0.5f);
    ASSERT_EQ(tipIds(w), std::vector<int>{1});
    auto* cell = dynamic_cast<UIFishLayoutGroupItem*>(w->m_uiBaitTipLayoutGroup->getItemEnumerator()[0].get());
    ASSERT_TRUE(f.h.tap("RootCanvas/UIBaitTipWindow/Panel/List/" + cell->entity()->name()));
    f.seconds(0.5f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIFishInfoWindow::kPath));
    cell->setCanClick(true);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIBaitTipWindow/Panel/List/" + cell->entity()->name()));
    f.seconds(0.5f);
    auto* info = f.window<UIFishInfoWindow>(UIFishInfoWindow::kPath);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_tableId, 1);
}
