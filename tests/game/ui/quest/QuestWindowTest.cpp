// The quest window through its buttons over the shipped quests: claimable
// quests come first, a claim completes the quest and then grants its
// reward, and claim-all takes every reachable main quest over as many
// passes as it needs, and stops when a pass moves nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/QuestTypeTable.h"
#include "game/ui/quest/UIQuestWindow.h"
#include "game/ui/window/UIToastWindow.h"
#include "tests/support/PlayFixture.h"

namespace {

using gametest::PlayFixture;
constexpr int kGold = 1, kWood = 1001;
constexpr auto kCount = static_cast<eQuestType>(13);  // the counter track 1 starts with

MainQuestRow* mainRow(int id) { return GameTableManager::instance()->getRow<MainQuestRow>(eTable::MainQuest, id); }

// Quests 101 to 103 of track 1 and 201 of track 2 all count one thing, so
// one counter reaches them all; 101-103 are reached one pass at a time.
void oneCounterForFourQuests() {
    for (int id : {102, 103, 201}) mainRow(id)->questTypeId = mainRow(101)->questTypeId;
    mainRow(101)->needQuestValue = 3;
    mainRow(102)->needQuestValue = 5;
    mainRow(103)->needQuestValue = 8;
    mainRow(201)->needQuestValue = 1;
}

std::vector<int> trackOrder(UIQuestLayoutGroup* list) {
    std::vector<int> out;
    for (const auto& ref : list->getItemEnumerator())
        if (auto* cell = dynamic_cast<UIQuestLayoutGroupItem*>(ref.get())) out.push_back(cell->mainQuestTrackId());
    return out;
}

UIQuestLayoutGroupItem* cellOf(UIQuestLayoutGroup* list, int trackId, int dailyId) {
    for (const auto& ref : list->getItemEnumerator())
        if (auto* cell = dynamic_cast<UIQuestLayoutGroupItem*>(ref.get()))
            if (cell->mainQuestTrackId() == trackId && cell->dailyQuestId() == dailyId) return cell;
    return nullptr;
}

std::shared_ptr<UIAcquireToastWindowCreateData> acquireToast(PlayFixture& f) {
    auto* w = f.window<UIGameWindow>(eWindow::AcquireToastWindow);
    return w && f.ui()->isOpenedByPath(eWindow::AcquireToastWindow)
               ? std::dynamic_pointer_cast<UIAcquireToastWindowCreateData>(w->createData())
               : nullptr;
}

}  // namespace

TEST(QuestWindow, ClaimAllTakesEveryReachableMainQuestOverSeveralPassesWithOneSummedToast) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    oneCounterForFourQuests();
    auto* quests = f.db<UserMainQuestDB>(eDB::MainQuest);
    auto* items = f.db<UserItemDB>(eDB::Item);
    quests->increaseQuestValue(kCount, 10, 0);
    const int gold = items->getCount(kGold), wood = items->getCount(kWood);
    auto* w = WindowHelper::openQuestWindow(std::make_shared<UIGameWindowCreateData>());
    ASSERT_NE(w, nullptr);
    f.seconds(0.6f);
    // The claimable tracks first, the later one in table order in front.
    EXPECT_EQ(trackOrder(w->m_mainQuestLayoutGroup.get()), (std::vector<int>{2, 1, 3}));
    EXPECT_FLOAT_EQ(cellOf(w->m_mainQuestLayoutGroup.get(), 1, 0)->m_cgButton->alpha(), 1.f);
    EXPECT_FLOAT_EQ(cellOf(w->m_mainQuestLayoutGroup.get(), 3, 0)->m_cgButton->alpha(), 0.3f);

    ASSERT_TRUE(f.h.tap("RootCanvas/UIQuestWindow/Panel/Tabs/MainPage/GetAllButton"));
    f.h.runFrames(2);
    // 101, 102 and 103 once each over three passes, and 201.
    EXPECT_EQ(quests->getQuestId(1), 104);
    EXPECT_EQ(quests->getQuestId(2), 202);
    EXPECT_EQ(items->getCount(kGold), gold + 50 + 120 + 60);
    EXPECT_EQ(items->getCount(kWood), wood + 3);
    auto toast = acquireToast(f);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->spriteNames, (std::vector<std::string>{"icon_item_gold", "icon_item_wood"}));
    EXPECT_EQ(toast->counts, (std::vector<int>{230, 3}));
    EXPECT_EQ(trackOrder(w->m_mainQuestLayoutGroup.get()), (std::vector<int>{1, 2, 3}));  // nothing claimable now

    // Nothing left to claim: the button gives and shows nothing.
    f.seconds(2.5f);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIQuestWindow/Panel/Tabs/MainPage/GetAllButton"));
    f.h.runFrames(2);
    EXPECT_EQ(acquireToast(f), nullptr);
    EXPECT_EQ(items->getCount(kGold), gold + 230);
}

TEST(QuestWindow, AQuestThatCannotMoveOnIsNeitherRewardedNorClaimedForEver) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    oneCounterForFourQuests();
    mainRow(102)->nextId = 99999;  // a chain that points past the table
    auto* quests = f.db<UserMainQuestDB>(eDB::MainQuest);
    auto* items = f.db<UserItemDB>(eDB::Item);
    quests->increaseQuestValue(kCount, 10, 0);
    const int gold = items->getCount(kGold), wood = items->getCount(kWood);
    auto* w = WindowHelper::openQuestWindow(std::make_shared<UIGameWindowCreateData>());
    f.seconds(0.6f);
    w->onGetAll();  // would never return if a pass that moves nothing ran again
    EXPECT_EQ(quests->getQuestId(1), 102);
    EXPECT_EQ(items->getCount(kGold), gold + 50 + 60);
    EXPECT_EQ(items->getCount(kWood), wood);  // 102 stays where it is, unrewarded
    f.seconds(2.5f);

    // Its own claim button likewise gives nothing.
    auto* cell = cellOf(w->m_mainQuestLayoutGroup.get(), 1, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(f.tap(cell->entity()->find("Reward/ClaimButton")));
    f.h.runFrames(2);
    EXPECT_EQ(items->getCount(kWood), wood);
    EXPECT_EQ(quests->getQuestId(1), 102);
}

TEST(QuestWindow, ClaimingDailyQuestsOneByOneEmptiesThePage) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    auto* daily = f.db<UserDailyQuestDB>(eDB::DailyQuest);
    auto* items = f.db<UserItemDB>(eDB::Item);
    // Every current daily quest reached through its own counter.
    std::vector<int> ids;
    for (const auto& [id, quest] : daily->quests()) {
        const auto* row = GameTableManager::instance()->getRow<DailyQuestRow>(eTable::DailyQuest, id);
        auto* type = GameTableManager::instance()->getRow<QuestTypeRow>(eTable::QuestType, row->questTypeId);
        if (!QuestHelper::isStoredValue(type->questType)) continue;
        daily->setQuestValue(type->questType, row->needQuestValue, type->questArg);
        ids.push_back(id);
    }
    ASSERT_FALSE(ids.empty());
    auto* w = WindowHelper::openQuestWindow(std::make_shared<UIGameWindowCreateData>());
    ASSERT_NE(w, nullptr);
    f.seconds(0.6f);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIQuestWindow/Panel/Tabs/DailyTab"));
    f.seconds(0.6f);
    EXPECT_EQ(w->m_uiSideTab->selectTabItemId(), 1);
    EXPECT_FALSE(w->m_objEmpty->activeSelf());
    for (int id : ids) {
        SCOPED_TRACE(id);
        const auto* row = GameTableManager::instance()->getRow<DailyQuestRow>(eTable::DailyQuest, id);
        const int before = items->getCount(row->itemLinkId);
        auto* cell = cellOf(w->m_dailyQuestLayoutGroup.get(), 0, id);
        ASSERT_NE(cell, nullptr);
        // The claimable ones lead the page.
        EXPECT_FLOAT_EQ(dynamic_cast<UIQuestLayoutGroupItem*>(w->m_dailyQuestLayoutGroup->getItemAtDataIndex(0))->m_cgButton->alpha(), 1.f);
        ASSERT_TRUE(f.tap(cell->entity()->find("Reward/ClaimButton")));
        f.h.runFrames(2);
        EXPECT_TRUE(daily->isComplete(id));
        EXPECT_EQ(items->getCount(row->itemLinkId), before + row->itemValue);
        EXPECT_EQ(cellOf(w->m_dailyQuestLayoutGroup.get(), 0, id), nullptr);  // gone from the page
        auto toast = acquireToast(f);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->counts, std::vector<int>{row->itemValue});
        f.seconds(2.5f);
    }
    EXPECT_EQ(w->m_objEmpty->activeSelf(), daily->isAllComplete());
}
