// The catalogue on the recycling scroller: every active fish grade by grade
// in rows of seven, the last row padded with hidden cells, the count from
// the catalogue database, and a fresh list at every opening.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/ui/fish/UICatalogWindow.h"
#include "game/ui/fish/UIFishScroll.h"
#include "tests/support/PlayFixture.h"

namespace {

UICatalogWindow* open(gametest::PlayFixture& f) {
    auto* w = dynamic_cast<UICatalogWindow*>(WindowHelper::openCatalogWindow(nullptr));
    f.seconds(0.5f);
    return w;
}

std::vector<int> ids(UICatalogWindow* w) {
    std::vector<int> out;
    for (const auto& d : w->m_scrollController->datas()) out.push_back(d->tableId);
    return out;
}

// The visible cell views of the scroller's rows, in row order.
std::vector<UIFishScrollCellView*> visibleCells(UICatalogWindow* w) {
    std::vector<UIFishScrollCellView*> out;
    for (const auto& [index, row] : w->m_scrollController->m_scroller->activeCellViews()) {
        auto* grid = row->getComponent<UIFishScrollCellGridView>();
        for (auto& item : grid->m_cellViewItems)
            if (item->m_cellView->entity()->activeSelf()) out.push_back(item->m_cellView.get());
    }
    return out;
}

}  // namespace

TEST(FishScrollController, TenFishInRowsOfFourMakeThreeRowsTheLastWithTwoShown) {
    gametest::PlayFixture f;
    UICatalogFishScrollController controller;
    controller.m_numberOfCellsPerRow = 4;
    for (int i = 0; i < 10; ++i) controller.addData(std::make_shared<UIFishScrollCellData>());
    EXPECT_EQ(controller.GetNumberOfCells(nullptr), 3);
    EXPECT_FLOAT_EQ(controller.GetCellViewSize(nullptr, 2), 130.f);
}

TEST(CatalogWindow, ListsTheActiveFishGradeByGradeAndCountsTheCatalogue) {
    gametest::PlayFixture f;
    // Fixture fish of type Fish: 1 (grade 2), 2 and 7 (grade 1), 3 (inactive), 8 (grade 5).
    auto* catalog = DBHelper::getDB<UserCatalogDB>(eDB::Catalog);
    catalog->addFish(2);
    UICatalogWindow* w = open(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ids(w), (std::vector<int>{2, 7, 1, 8}));
    EXPECT_EQ(w->m_textCount->text(), std::to_string(catalog->fishCount()) + "/" + std::to_string(catalog->maxFishCount()));
    auto cells = visibleCells(w);
    ASSERT_EQ(cells.size(), 4u) << "one row of seven, three of them hidden";
    EXPECT_FLOAT_EQ(cells[0]->m_canvasGroupPanel->alpha(), 1.f);  // caught
    EXPECT_FLOAT_EQ(cells[1]->m_canvasGroupPanel->alpha(), 0.5f);  // not yet

    // A tap on a cell opens the fish's information.
    ASSERT_TRUE(f.h.tap("RootCanvas/UICatalogWindow/Panel/Scroll/Viewport/Content/UIFishScrollCellGridView/Cell1/View"));
    f.seconds(0.5f);
    auto* info = f.window<UIFishInfoWindow>(UIFishInfoWindow::kPath);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_tableId, 2);
    info->onClose();
    f.seconds(0.5f);

    // Closed and opened again, it shows the catalogue as it is now.
    w->onClose();
    f.seconds(0.5f);
    catalog->addFish(7);
    w = open(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ids(w), (std::vector<int>{2, 7, 1, 8}));
    EXPECT_FLOAT_EQ(visibleCells(w)[1]->m_canvasGroupPanel->alpha(), 1.f);
}
