// The hold window through the real canvas: selling one (with the gold buff,
// from the middle of the list, the last one), selling all, the padded grid,
// sending to an aquarium that is full or has room, and a fish that left
// the hold behind the window's back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/rules/BonusHelper.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/window/UIAcquireLayoutGroup.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UIToastWindow.h"
#include "tests/game/ui/catch/CatchFixture.h"

using catchtest::CatchFixture;
using catchtest::db;
using gametest::RowPatch;

namespace {

// Fills the player's hold, opens the carry window and works it by taps, then compares the stored
// data with what the window shows. Hold sets known fish prices and a hold of 10, and its helpers
// add fish and a buff, open the window, tap cells or buttons under this path, and read back gold,
// fish and toast. Fish, buff and aquarium are set up before open(), so the first layout already
// shows them. Each tap is followed by some running time, because the window catches up over
// frames. Gold is compared with the amount read before the sale, not with a fixed total.
constexpr const char* kPanel = "RootCanvas/UICarryWindow/Panel/";

struct Hold : CatchFixture {
    RowPatch<FishRow> fish1{eTable::Fish, 1};
    RowPatch<FishRow> fish2{eTable::Fish, 2};
    RowPatch<FishRow> fish7{eTable::Fish, 7};
    RowPatch<BuffTypeRow> goldBuff{eTable::BuffType, 1};

    Hold() {
        // Three different prices let a gold amount tell which fish was sold.
        fish1->price = 10;
        fish2->price = 100;
        fish7->price = 70;
        db<UserBoatDB>(eDB::Boat)->equip(1);  // a hold of 10
        // Runs after equip() so that the status is worked out with this boat in place.
        db<UserStatusDB>(eDB::Status)->calculate();
    }
    // The fraction is a share of the price, so 0.15 means 15 percent. The row is changed before
    // the buff is added, so the value is in place whether it is read at once or later.
    void buff(float fraction) {
        goldBuff->buffType = eBuffType::FishGoldUp;
        goldBuff->buffValue = fraction;
        db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, 4001);
    }
    // The order given is the order of the cells: {1, 2, 7} puts fish 2 at index 1. The same id may
    // be given more than once.
    void hold(std::vector<int> ids) {
        for (int id : ids) db<UserCarryDB>(eDB::Carry)->addFish(id);
    }
    UICarryWindow* open() {
        auto* w = WindowHelper::openCarryWindow(nullptr);
        seconds(0.5f);
        return w;
    }
    // Gold is kept as an ordinary item, under id 1.
    int gold() const { return db<UserItemDB>(eDB::Item)->getCount(1); }
    std::vector<int> holdIds() const {
        std::vector<int> ids;
        for (const auto& item : db<UserCarryDB>(eDB::Carry)->carries()) ids.push_back(item->fishId);
        return ids;
    }
    // A tap on the cell at a data index, through the canvas.
    void tapCell(UICarryWindow* w, int index) {
        // The press and the release go to the same screen point, the middle of the cell, so they
        // make a tap and not a drag. The cell must be in view, or the point would hit something
        // else.
        auto* rect = engine::ui::RectTransform::of(w->cellAt(index)->entity());
        const engine::Vector2 p = engine::ui::Input::worldToScreen(rect->entity(), rect->worldCenter());
        h.pointerDown(p);
        h.pointerUp(p);
        seconds(0.3f);
    }
    void tap(const std::string& path) {
        // A failed ASSERT leaves just this helper, not the test that called it, so the checks
        // after a missed tap still run and may fail too.
        ASSERT_TRUE(h.tap(kPanel + path));
        seconds(0.3f);
    }
    // Gives 0 when the info panel holds no fish, which the tests use to mean that nothing is
    // selected.
    int shownFish(UICarryWindow* w) const {
        const auto& item = w->m_uiCarryFishInfo->carryItem();
        return item ? item->fishId : 0;
    }
    std::string toastGold() const {
        auto* toast = window<UIAcquireToastWindow>(eWindow::AcquireToastWindow);
        if (!toast) return "(none)";
        // Reads the first cell of the toast, which holds the gold of a sale. Without a toast, or
        // with a cell of another type, the result is a text no count can equal.
        auto* cell = dynamic_cast<UIAcquireLayoutGroupItem*>(toast->m_layoutGroup->getItemEnumerator().at(0).get());
        return cell ? cell->m_textCount->text() : "(none)";
    }
};

}  // namespace

TEST(BonusHelper, PercentBonusesAreWholeNumbersRoundedUp) {
    struct Row {
        int64_t value;
        float fraction;
        int64_t bonus;
    };
    // 0.15f lies a hair above 0.15, so plainly rounding up 100 * 0.15f can give 16; the first row
    // demands 15. A real fraction still goes up: 10 at 12 percent is 1.2 and gives 2. Zero and
    // negative fractions give no bonus. In the last row 2,000,000,000 times 50 percent points
    // would not fit in 32 bits, so the sum must be done in 64.
    for (const Row& r : {Row{100, 0.15f, 15}, Row{10, 0.25f, 3}, Row{10, 0.12f, 2}, Row{10, 0.f, 0}, Row{10, -0.2f, 0},
                         Row{0, 0.5f, 0}, Row{1, 0.01f, 1}, Row{2'000'000'000, 0.5f, 1'000'000'000}}) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(BonusHelper::bonus(r.value, r.fraction), r.bonus);
    }
}

TEST(CarryWindow, SellingFromTheMiddleGrantsTheBuffedGoldAndSelectsTheFishThatMovedUp) {
    Hold f;
    f.buff(0.15f);
    f.hold({1, 2, 7});
    const int before = f.gold();
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.shownFish(w), 1);
    EXPECT_EQ(w->m_textCarryCount->text(), "3 / 10");
    // 180 + ceil(27): the bonus once on the sum.
    EXPECT_EQ(w->m_textAllPrice->text(), "207 <size=26><color=#FFFF00>(+27)</color></size>");
    f.tapCell(w, 1);
    EXPECT_EQ(f.shownFish(w), 2);
    EXPECT_EQ(w->m_uiCarryFishInfo->m_textPrice->text(), "115 <size=26><color=#FFFF00>(+15)</color></size>");
    f.tap("Active/Footer/SellButton");
    EXPECT_EQ(f.gold(), before + 115) << "15 % of 100 is 15, not 16";
    EXPECT_EQ(f.toastGold(), "115");
    EXPECT_EQ(f.holdIds(), (std::vector<int>{1, 7}));
    // The index stays at 1 while the list closes up, so fish 7 slides from index 2 into the
    // selected place. When it is sold in turn, index 1 no longer exists and the selection falls
    // back to 0.
    EXPECT_EQ(w->selectIndex(), 1);
    EXPECT_EQ(f.shownFish(w), 7);
    EXPECT_EQ(w->m_textCarryCount->text(), "2 / 10");

    // The last in the list sold: the new last is selected; then the hold empties.
    f.seconds(2.f);
    f.tap("Active/Footer/SellButton");
    EXPECT_EQ(f.holdIds(), std::vector<int>{1});
    EXPECT_EQ(f.shownFish(w), 1);
    // Lets the previous sale's toast run its time before the next tap.
    f.seconds(2.f);
    f.tap("Active/Footer/SellButton");
    EXPECT_TRUE(f.holdIds().empty());
    EXPECT_FALSE(w->m_objActivePanel->activeSelf());
    EXPECT_TRUE(w->m_objEmptyPanel->activeSelf());
    EXPECT_EQ(f.shownFish(w), 0);
    EXPECT_EQ(w->m_textCarryCount2->text(), "0 / 10");
    // Sold singly, each price is rounded by itself: 70 + ceil(10.5) is 81 and 10 + ceil(1.5) is
    // 12. The three sales make 208, one more than the 207 offered above for selling all at once.
    EXPECT_EQ(f.gold(), before + 115 + 81 + 12);
}

TEST(CarryWindow, SellingAllTakesTheBonusOnceOnTheSum) {
    Hold f;
    // These replace the prices set by Hold. Two fish at 5 make the rounding visible: sold singly
    // each would bring 5 + ceil(1.25) = 7, so 14 in all, against 13 for the sum.
    f.fish1->price = 5;
    f.fish2->price = 5;
    f.buff(0.25f);
    f.hold({1, 2});
    const int before = f.gold();
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    f.tap("Active/Footer/SellAllButton");
    EXPECT_EQ(f.gold(), before + 13) << "10 + ceil(2.5), not two sales of 5 + 2";
    EXPECT_EQ(f.toastGold(), "13");
    EXPECT_TRUE(f.holdIds().empty());
    EXPECT_TRUE(w->m_objEmptyPanel->activeSelf());
    EXPECT_EQ(w->m_uiCarryFishLayoutGroup->itemCount(), 0);
}

TEST(CarryWindow, TheGridIsPaddedToTwelveCellsAndWholeRowsOfThree) {
    struct Row {
        int capacity, blocks;
    };
    // The cell count is the capacity raised to at least 12 and then to a multiple of 3, and the
    // blocks are the difference: 9 goes to 12 and needs 3, 13 goes to 15 and needs 2.
    for (const Row& r : {Row{9, 3}, Row{10, 2}, Row{11, 1}, Row{12, 0}, Row{13, 2}, Row{14, 1}, Row{15, 0}})
        EXPECT_EQ(UICarryFishLayoutGroup::blockCount(r.capacity), r.blocks) << r.capacity;
    Hold f;
    f.hold({1, 2, 7});
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_uiCarryFishLayoutGroup->itemCount(), 12);
    int fish = 0, empty = 0, blocks = 0;
    for (int i = 0; i < 12; ++i) {
        auto* cell = w->cellAt(i);
        // The block test comes first, because a block holds no fish either and would otherwise be
        // counted as an empty cell. With 3 fish in a hold of 10, cells 0 to 2 are fish, 3 to 9
        // empty, and 10 and 11 blocks.
        if (cell->isBlock()) ++blocks;
        else if (cell->carryItem()) ++fish;
        else ++empty;
        if (i >= 10) {
            EXPECT_TRUE(cell->isBlock()) << i;
        }
    }
    EXPECT_EQ(fish, 3);
    EXPECT_EQ(empty, 7);
    EXPECT_EQ(blocks, 2);
    // An empty cell selects nothing.
    f.tapCell(w, 5);
    EXPECT_EQ(w->selectIndex(), 0);
    EXPECT_EQ(f.shownFish(w), 1);
}

TEST(CarryWindow, AnEmptyHoldShowsTheEmptyContentAndSelectsNothing) {
    Hold f;
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->m_objEmptyPanel->activeSelf());
    EXPECT_FALSE(w->m_objActivePanel->activeSelf());
    EXPECT_EQ(w->m_textCarryCount2->text(), "0 / 10");
    EXPECT_EQ(f.shownFish(w), 0);
    const int before = f.gold();
    // With the active panel hidden the handlers are called directly; they must cope with having no
    // fish selected.
    w->onSell();
    w->onSellAll();
    EXPECT_EQ(f.gold(), before);
}

TEST(CarryWindow, SendingToAFullAquariumAsksToGoThereAndKeepsTheHold) {
    Hold f;
    f.hold({1, 2});
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    // Without an aquarium there is no room, so it counts as full even with 0 fish in it. The test
    // depends on this, hence the ASSERT.
    ASSERT_TRUE(db<UserFishFarmDB>(eDB::FishFarm)->isFullFish(1));  // the player has no aquarium yet
    f.tap("Active/Info/Content/Send/SendButton");
    auto* message = f.window<UIMessageWindow>(eWindow::MessageWindow);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_desc->text(), StringHelper::get(eString::FishFarmFull));
    EXPECT_EQ(f.holdIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(db<UserFishFarmDB>(eDB::FishFarm)->getFishCount(1), 0);
}

TEST(CarryWindow, SendingToAnAquariumWithRoomMovesTheFishAndTheSelection) {
    Hold f;
    // Fish 1 is selected on opening, so it is the one sent, and fish 2 then moves to index 0.
    db<UserFishFarmDB>(eDB::FishFarm)->addFishFarm(1);
    f.hold({1, 2});
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_uiCarryFishInfo->m_textFishFarmCount->text(), "0/3");
    f.tap("Active/Info/Content/Send/SendButton");
    EXPECT_EQ(db<UserFishFarmDB>(eDB::FishFarm)->getFishCount(1), 1);
    EXPECT_EQ(f.holdIds(), std::vector<int>{2});
    EXPECT_EQ(f.shownFish(w), 2) << "the fish that moved into its place";
    EXPECT_EQ(w->m_uiCarryFishInfo->m_textFishFarmCount->text(), "1/3");
    auto* toast = f.window<UIToastWindow>(eWindow::ToastWindow);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_desc->text(), StringHelper::get(eString::MsgSendFishDone));
}

TEST(CarryWindow, AFishThatLeftTheHoldIsNeitherSoldNorSent) {
    Hold f;
    db<UserFishFarmDB>(eDB::FishFarm)->addFishFarm(1);
    f.hold({2});
    UICarryWindow* w = f.open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(f.shownFish(w), 2);
    // Sold elsewhere (say the aquarium took it) while the window still shows it.
    auto record = db<UserCarryDB>(eDB::Carry)->carries().front();
    // The window is left open and is not told to select anything else, so both buttons act on a
    // fish that is gone. Each has to look in the hold again before paying out or filling the
    // aquarium.
    db<UserCarryDB>(eDB::Carry)->removeFish(record);
    const int before = f.gold();
    f.tap("Active/Footer/SellButton");
    f.tap("Active/Info/Content/Send/SendButton");
    EXPECT_EQ(f.gold(), before);
    EXPECT_EQ(f.toastGold(), "(none)") << "no sale was made";
    EXPECT_EQ(db<UserFishFarmDB>(eDB::FishFarm)->getFishCount(1), 0);
}
