// The aquarium in the running game, through taps on the real canvas: the
// round trip from the sea into an aquarium and back (hearts caught up with
// the time away, feeding after an advert, a sale from the middle, a slot
// bought, a fish moved to another aquarium), the screenshot written and
// shared or its failure reported, and the chest's reward draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eBuffValueType.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eLanguage.h"
#include "game/data/keys/eMapFocus.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/DecoTable.h"
#include "game/data/tables/FishFarmChestTable.h"
#include "game/data/tables/FishFarmSlotTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/aquarium/UIFishFarmFeed.h"
#include "game/ui/aquarium/UIFishFarmSelectWindow.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/deco/UIDecoWindow.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Player.h"
#include "services/ads/GameAdsManager.h"
#include "tests/support/EntityTaps.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LookShots.h"
#include "tests/support/StartedGame.h"
#include "tests/support/TextFit.h"

namespace {

using eCase = gametest::StartedGame::eCase;
using Fishing = gametest::StartedGame::Fishing;

// The root of the aquarium interface; the tests append the feed, slot, chest, share and close
// parts to it.
constexpr const char* kFarm = "RootCanvas/UIFishFarmWindow/Panel/Panel";

engine::Entity* find(const std::string& path) { return engine::World::instance().findByPath(path); }
// An entity that is missing and one hidden by an inactive parent both count as not shown, so this
// can be polled before the interface exists.
bool shown(const std::string& path) {
    engine::Entity* e = find(path);
    return e && e->activeInHierarchy();
}
UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
// Keeps the slot order and includes empty slots as 0, so a result such as {1, 3, 0} shows both the
// order of the fish and the free place.
std::vector<int> fishOf(int fishFarmId) {
    std::vector<int> out;
    for (const auto& slot : farms()->getSlotEnumerator(fishFarmId)) out.push_back(slot.fishId);
    return out;
}

// The shipped game from its start, on the island, past the tutorials, with
// rewarded adverts that play for half a second.
struct Game : gametest::StartedGame {
    // The base is constructed first, then the advert script is installed, and only then does
    // start() run the game, so no advert can be asked for before its outcome is fixed. Every
    // advert loads in 0.1 s and ends rewarded.
    Game() : StartedGame(later({.network = engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork})) {
        engine::platform::AdScript script;
        script.outcome = engine::platform::AdScript::Outcome::Rewarded;
        script.loadSeconds = 0.1;
        script.showSeconds = 0.5;
        engine::platform::AdNetwork::current().setScript(script);
        start();
    }
    // The screenshot test installs a render target as the capture source; clearing it here keeps
    // it from reaching the next test.
    ~Game() { engine::ScreenCapture::setSource(nullptr); }

    // Walks down from the open aquarium window on each call, so it may be used only while that
    // window exists.
    UIFishFarmFishLayoutGroup* cells() const {
        return farmWindow()->uiFishFarmPanel()->uiFishFarmSlots()->fishFarmFishLayoutGroup();
    }
    // Windows settle (their opening transitions end).
    void settle() { h.runFrames(40); }
    // The tap's own result is returned, but the frames run either way, so a caller can check the
    // outcome straight after a true result.
    bool tap(const std::string& path) {
        const bool ok = h.tap(path);
        settle();
        return ok;
    }
    // List cells share their names: a tap at the cell's place on the screen.
    bool tapEntity(engine::Entity* e) {
        const bool ok = gametest::tapEntity(h, e);
        settle();
        return ok;
    }
    // The game goes to the background for a while and comes back.
    void away(engine::TimeSpan span) {
        // The clock moves between pause and resume, so the game meets the whole span at once on
        // its return. The five frames give it time to act on that.
        h.pause();
        h.advanceClock(span);
        h.resume();
        h.runFrames(5);
    }
};

// One long session in which each step builds on the one before: the fish order, the item counts
// and the heart totals checked late in the test come from the earlier actions, so steps cannot be
// reordered freely.
TEST(Aquarium, RoundTripFromTheSeaThroughEveryAquariumActionAndBack) {
    Game g;
    ASSERT_NE(g.play(), nullptr);
    UserFishFarmDB* db = farms();
    // One shared start time gives the three fish the same production period, so they all run out
    // together later.
    const engine::DateTime start = engine::Clock::now();
    ASSERT_TRUE(db->addFish(1, 1, start));
    ASSERT_TRUE(db->addFish(1, 2, start));
    ASSERT_TRUE(db->addFish(1, 3, start));
    // The second aquarium is the target of the later move and has to exist before the select
    // window lists it.
    db->addFishFarm(2);

    g.sail(1);
    ASSERT_TRUE(g.h.runUntil([&] { return g.atSea(Fishing::Idle); }, 60 * 30));
    // The boat is moved away from its entry position, so the check after the return can tell a
    // restored position from a fresh entry.
    g.player()->entity()->transform()->setPosition({7.5f, g.player()->entity()->transform()->position().y, 0});
    g.h.runFrame();
    // Read back after a frame instead of reusing 7.5, so the later comparison holds even if the
    // game adjusts the position.
    const float x = g.player()->entity()->transform()->position().x;

    // Away from the aquarium its heart collection is paused; the clock jumps.
    GameSchedulerManager::instance()->SetPause(true, eScheduler::HeartCollectTime);
    // Taken after the pause is set, so any later difference comes from the jump of the clock and
    // not from ordinary collection.
    const int heartsBefore = db->getHeart(1);
    g.h.advanceClock(engine::TimeSpan::fromMinutes(20));
    g.h.runFrames(5);
    EXPECT_EQ(db->getHeart(1), heartsBefore) << "paused while away";

    ASSERT_TRUE(g.tap(g.kAquariumButton));
    ASSERT_TRUE(g.h.runUntil([&] { return g.inAquarium(); }, 60 * 30));
    EXPECT_EQ(db->curFishFarmId, 1);
    EXPECT_EQ(MapManager::instance()->mapFocus(), eMapFocus::FishFarm);
    // The same 20 minutes that added nothing during the pause are credited on entry, so the total
    // must now be higher.
    EXPECT_GT(db->getHeart(1), heartsBefore) << "the start caught the hearts up with the time away";
    ASSERT_NE(MapManager::instance()->fishFarmFieldMap(), nullptr);
    EXPECT_EQ(MapManager::instance()->fishFarmFieldMap()->fishes().size(), 3u);
    // The cells stand for slots, not fish. All three are filled here, and the count stays 3 after
    // a fish is sold.
    ASSERT_EQ(g.cells()->itemCount(), 3);

    // The production of every fish runs out while the game is away: the cells dim; feeding brings them back.
    g.away(engine::TimeSpan::fromHours(6));
    // The alpha is compared with the cell's own constant, so a change to the dimming needs no
    // change here.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(g.cells()->cellAt(i)->m_canvasGroupPanel->alpha(), UIFishFarmFishLayoutGroupItem::kDimAlpha) << i;
    // The button is waited for because it need not be showing on the first frames after the
    // return.
    ASSERT_TRUE(g.h.runUntil([] { return shown(std::string(kFarm) + "/Feed/FeedButton"); }, 600));
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/Feed/FeedButton"));
    // The advert plays to its end, then the aquarium is fed.
    ASSERT_TRUE(g.h.runUntil(
        [] { return GameSchedulerManager::instance()->GetScheduleWork(eScheduler::AdsFeed, 1) != nullptr; }, 60 * 10));
    // The advert is over once the cool-down work exists; the extra frames let the cells return to
    // full alpha.
    g.settle();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(g.cells()->cellAt(i)->m_canvasGroupPanel->alpha(), 1.f) << i;
    // A second tap during the cool-down asks for no advert.
    int asked = 0;
    // The handle keeps the listener subscribed. The counter catches an advert request at its
    // source, whether or not an advert would then play.
    auto ads = GameAdsManager::requested().listen([&](eAdsSystem) { ++asked; });
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/Feed/FeedButton"));
    EXPECT_EQ(asked, 0);

    // Sell the middle fish.
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    const int gold = items->getCount(1);
    // The price is read before the sale, for fish id 2, which stands in the middle cell.
    const int64_t price = UIFishFarmFishLayoutGroupItem::sellGold(2);
    // Without this check a price of 0 would let the gold comparison below pass with no sale made.
    ASSERT_GT(price, 0);
    ASSERT_TRUE(g.tapEntity(g.cells()->cellAt(1)->entity()));
    ASSERT_TRUE(GameUIManager::instance()->isOpenedByPath(eWindow::SellWindow));
    ASSERT_TRUE(g.tap("RootCanvas/UISellWindow/Panel/YesButton"));
    g.h.runFrames(30);
    EXPECT_EQ(items->getCount(1), gold + price);
    // The sold slot does not stay as a gap: fish 3 moves up and the free slot, shown as 0, goes to
    // the end.
    EXPECT_EQ(fishOf(1), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(MapManager::instance()->fishFarmFieldMap()->fishes().size(), 2u);
    ASSERT_EQ(g.cells()->itemCount(), 3);
    // The cells must follow the same shift as the data, since a later tap picks a fish by its
    // cell.
    EXPECT_EQ(g.cells()->cellAt(0)->fishFarmSlot()->fishId, 1);
    EXPECT_EQ(g.cells()->cellAt(1)->fishFarmSlot()->fishId, 3);

    // Buy a slot step: its cost is taken, the aquarium gets the new slots.
    const auto* slotRow = GameTableManager::instance()->getRow<FishFarmSlotRow>(eTable::FishFarmSlot, db->getSlotId(1));
    // Exactly the cost is added to what is held already. With a cost of 5 and 2 held the count
    // becomes 7, and the purchase must bring it back to 2.
    items->acquire(slotRow->needItemLinkIds, slotRow->needItemCounts);
    // Recorded after the cost was added, so the later difference is what the purchase itself took.
    std::map<int, int> held;
    for (int id : slotRow->needItemLinkIds) held[id] = items->getCount(id);
    // The expected size comes from the row that the current one points to, so the test follows the
    // table and not a fixed number of slots.
    const int nextSlots = GameTableManager::instance()->getRow<FishFarmSlotRow>(eTable::FishFarmSlot, slotRow->nextId)->slotCount;
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/Slots/Drawer/ExpandButton"));
    ASSERT_TRUE(g.tap("RootCanvas/UIAddSlotWindow/Panel/YesButton"));
    EXPECT_EQ(db->getSlotId(1), slotRow->nextId);
    EXPECT_EQ(db->getCurSlotCount(1), nextSlots);
    for (size_t i = 0; i < slotRow->needItemLinkIds.size(); ++i)
        EXPECT_EQ(items->getCount(slotRow->needItemLinkIds[i]), held[slotRow->needItemLinkIds[i]] - slotRow->needItemCounts[i]);
    EXPECT_EQ(g.cells()->itemCount(), nextSlots);
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::AddSlotWindow));
    EXPECT_TRUE(GameUIManager::instance()->isOpenedByPath(eWindow::ToastWindow)) << "the new slot is announced";
    // The announcement is left to close before the test goes on, so the next steps start without
    // it on the screen.
    ASSERT_TRUE(g.h.runUntil([] { return !GameUIManager::instance()->isOpenedByPath(eWindow::ToastWindow); }, 180));

    // Move the first fish, hungry again by now, to aquarium 2.
    g.away(engine::TimeSpan::fromHours(6));
    const int uid = db->getSlotEnumerator(1)[0].uid;
    // A missing holding-time work for this uid means that the fish's production has ended. The
    // move is thus tested on a hungry fish, and the assertion fails early if six hours are not
    // enough.
    ASSERT_EQ(GameSchedulerManager::instance()->GetScheduleWork(eScheduler::HeartHoldingTime, uid), nullptr);
    ASSERT_TRUE(g.tapEntity(g.cells()->cellAt(0)->entity()));
    ASSERT_TRUE(g.tap("RootCanvas/UISellWindow/Panel/MoveButton"));
    auto* select = GameUIManager::instance()->getWindowByPath<UIFishFarmSelectWindow>(UIFishFarmSelectWindow::kPath);
    ASSERT_NE(select, nullptr);
    // cellOf takes an aquarium id, not a position in the list, so the order of the aquariums does
    // not matter.
    UIFishFarmMapLayoutGroupItem* target = select->m_uiFishFarmMapLayoutGroup->cellOf(2);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(select->m_uiFishFarmMapLayoutGroup->cellOf(1)->m_objCurPanel->activeSelf()) << "not into its own aquarium";
    // The button is looked up inside the target cell, because a path by name could lead to the
    // same button in another cell.
    ASSERT_TRUE(g.tapEntity(target->m_objMovePanel->find("MoveButton")));
    // The moved fish takes the first slot of aquarium 2. In aquarium 1 only fish 3 remains, and it
    // moves up to the first cell.
    EXPECT_EQ(fishOf(2)[0], 1);
    EXPECT_EQ(db->getFishCount(1), 1);
    EXPECT_EQ(MapManager::instance()->fishFarmFieldMap()->fishes().size(), 1u);
    EXPECT_EQ(g.cells()->cellAt(0)->fishFarmSlot()->fishId, 3);
    // A completed move closes both the select window and the sell window it was opened from.
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(UIFishFarmSelectWindow::kPath));
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::SellWindow));

    // Leave: back on the sea the player came from, idle, where the boat was.
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/CloseButton"));
    // Waiting for Idle matters here: a return from the aquarium resumes fishing directly, while a
    // fresh arrival passes through Enter, as checked further down.
    ASSERT_TRUE(g.h.runUntil([&] { return g.atSea(Fishing::Idle); }, 60 * 30));
    EXPECT_EQ(MapManager::instance()->curMapId(), 1);
    // This is the position noted before the aquarium was entered, so the return did not place the
    // boat at the entry point.
    EXPECT_NEAR(g.player()->entity()->transform()->position().x, x, 0.01f);
    EXPECT_EQ(MapManager::instance()->fishFarmFieldMap(), nullptr);
    // Read after the return has finished, so hearts gathered during the closing steps are not
    // counted as a broken pause.
    const int heartsLeft = db->getHeart(1);
    g.away(engine::TimeSpan::fromMinutes(30));
    EXPECT_EQ(db->getHeart(1), heartsLeft) << "the collection pauses with the aquarium left";

    // A following sea-to-sea move enters afresh, and the island entry is plain.
    g.sail(2);
    ASSERT_TRUE(g.h.runUntil([&] { return g.settledIn(eCase::Fishing); }, 60 * 30));
    EXPECT_EQ(MapManager::instance()->curMapId(), 2);
    // If the return from the aquarium had left its mark behind, this move between seas would start
    // in Idle at the old position.
    EXPECT_EQ(g.player()->curStateCase(), Fishing::Enter) << "no aquarium return left over";
    // Requests the move to the island directly; the state settles in Land once the transition is
    // done.
    g.play()->setStateCase(eCase::MoveLand);
    ASSERT_TRUE(g.h.runUntil([&] { return g.settledIn(eCase::Land); }, 60 * 30));
    EXPECT_EQ(MapManager::instance()->mapFocus(), eMapFocus::Land);
    EXPECT_EQ(g.farmWindow(), nullptr);
}

// Covers a written capture and then a failed one in the same session, so the second half has an
// earlier picture and an earlier share that could wrongly be reused.
TEST(Aquarium, AScreenshotIsWrittenAsPngAndSharedAndAFailedWriteIsReportedNotReplaced) {
    Game g;
    ASSERT_NE(g.play(), nullptr);
    ASSERT_TRUE(farms()->addFish(1, 1, engine::Clock::now()));
    auto target = std::make_shared<engine::sdl::OffscreenTarget>();
    ASSERT_TRUE(target->ok());
    // The source must be set before the share button is tapped, since the capture reads its pixels
    // from it.
    engine::ScreenCapture::setSource(target);
    ASSERT_TRUE(g.enterAquarium());
    // The path is asked of the game's settings, so the test checks the very file that the game
    // writes.
    const std::filesystem::path file = GameSettings::instance()->file().getScreenShotPath();

    ASSERT_TRUE(g.tap(std::string(kFarm) + "/ShareButton"));
    auto* shot = engine::findObjectOfType<UIScreenShotWindow>();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->texScreenShot(), nullptr);
    EXPECT_EQ(shot->texScreenShot()->width(), 1920);
    ASSERT_TRUE(shot->savedPath().has_value());
    auto bytes = engine::platform::Files::read(file);
    ASSERT_TRUE(bytes.has_value());
    // A PNG file starts with a signature of 8 bytes, so a longer file holds more than the
    // signature alone.
    ASSERT_GT(bytes->size(), 8u);
    // The first signature byte is not a letter, so the readable part "PNG" starts at index 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    EXPECT_EQ(find("ScreenShotLogo"), nullptr) << "the logo goes once the picture is taken";
    EXPECT_FLOAT_EQ(g.farmWindow()->m_windowCanvasGroup->alpha(), 0.f) << "the interface is out of the picture";
    ASSERT_TRUE(g.tap("RootCanvas/UIScreenShotWindow/Panel/ShareButton"));
    // The size is asserted before the entry at index 0 is read, and it is the baseline for the
    // failed capture below.
    ASSERT_EQ(engine::platform::ShareSheet::shares().size(), 1u);
    EXPECT_EQ(engine::platform::ShareSheet::shares()[0].file, file);
    // The share sheet gets a copy of the picture; its bytes must equal those read from the saved
    // file.
    EXPECT_EQ(engine::platform::Files::read(engine::platform::ShareSheet::shares()[0].copy), bytes);
    ASSERT_TRUE(g.tap("RootCanvas/UIScreenShotWindow/Panel/CloseButton"));
    // The interface needs these frames to return to full alpha after the window closes.
    g.h.runFrames(30);
    EXPECT_FLOAT_EQ(g.farmWindow()->m_windowCanvasGroup->alpha(), 1.f) << "the interface comes back";

    // The next capture cannot be written (a folder stands at the path): the
    // failure is reported and the earlier picture is not shared in its place.
    std::filesystem::remove(file);
    // The folder at the picture's path is given a child, so it is not empty and cannot be replaced
    // by a file as an empty folder might be.
    std::filesystem::create_directories(file / "blocked");
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/ShareButton"));
    // Looked up again because the first window was closed, so the old pointer must not be used for
    // the second capture.
    shot = engine::findObjectOfType<UIScreenShotWindow>();
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->savedPath().has_value());
    ASSERT_TRUE(g.tap("RootCanvas/UIScreenShotWindow/Panel/ShareButton"));
    // The count still stands at 1 from the first picture, so this tap shared nothing.
    EXPECT_EQ(engine::platform::ShareSheet::shares().size(), 1u);
    EXPECT_TRUE(GameUIManager::instance()->isOpenedByPath(eWindow::ToastWindow));
}

// Draws from a hand-made row, with no running game and no tables. The draws are random, so the
// test compares the sets of outcomes seen over many draws, not single results.
TEST(AquariumChest, RewardsAreDrawnByWeightWithoutRepeatsAndEveryBoundCanComeUp) {
    struct Case {
        const char* what;
        int minSelect, maxSelect;
        std::set<int> counts;  // reward counts seen over the draws
    };
    FishFarmChestRow row;
    row.itemLinkIds = {11, 12, 13};
    // The weights add up to 10, so the first pick falls on 11, 12 or 13 with chances of 5, 3 and 2
    // in 10.
    row.probabilities = {5, 3, 2};
    row.minCounts = {1, 4, 7};
    row.maxCounts = {2, 4, 9};
    // The last case asks for 5 or 6 of only 3 items. As no item may repeat, each draw must stop at
    // 3.
    const Case cases[] = {
        {"one to two", 1, 2, {1, 2}},
        {"exactly two", 2, 2, {2}},
        {"more than the chest holds", 5, 6, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row.minSelectCount = c.minSelect;
        row.maxSelectCount = c.maxSelect;
        // Both collections start empty for each case, so an outcome seen in one case cannot hide
        // its absence in another.
        std::set<int> sizes;
        std::map<int, std::set<int>> countsOf;
        // The rarest outcomes are the counts of item 13. In the first case it is picked first in 2
        // of 10 draws, and with its three counts equally likely each comes up in about 1 of 15
        // draws, or some 27 times in 400.
        for (int i = 0; i < 400; ++i) {
            const UIFishFarmChest::Rewards r = UIFishFarmChest::drawRewards(row);
            // The two lists run in parallel: counts[k] belongs to ids[k], which the loop below
            // relies on.
            ASSERT_EQ(r.ids.size(), r.counts.size());
            sizes.insert(static_cast<int>(r.ids.size()));
            EXPECT_EQ(std::set<int>(r.ids.begin(), r.ids.end()).size(), r.ids.size()) << "an item twice";
            for (size_t k = 0; k < r.ids.size(); ++k) countsOf[r.ids[k]].insert(r.counts[k]);
        }
        // Comparing whole sets checks both sides: no size outside the range came up, and no size
        // within it was missed.
        EXPECT_EQ(sizes, c.counts);
        // Counts run from the minimum to the maximum, both included.
        EXPECT_EQ(countsOf[11], (std::set<int>{1, 2}));
        // With equal bounds of 4 and 4 the count is fixed.
        EXPECT_EQ(countsOf[12], (std::set<int>{4}));
        EXPECT_EQ(countsOf[13], (std::set<int>{7, 8, 9}));
    }
}

// Takes one decoration that is not earned and one that is, and checks that the list cell and the
// info panel agree on each.
TEST(DecoWindow, ListsTheActiveDecorationsAndShowsTheSelectedOneEarnedOrNot) {
    Game g;
    ASSERT_NE(g.play(), nullptr);
    std::vector<int> active;
    // The ids are gathered in the table's own order, which the list must follow, because the
    // checks below match cell positions with positions in this vector.
    GameTableManager::instance()->getTable<DecoTable>(eTable::Deco)->forEach([&](int id, DecoRow* row) {
        if (row && row->active) active.push_back(id);
    });
    // Two are needed: the first stays locked and the second is marked as earned.
    ASSERT_GE(active.size(), 2u);
    // Completed before the window opens, so the list already finds this decoration earned.
    DBHelper::getDB<UserDecoDB>(eDB::Deco)->complete(active[1]);
    g.sail(1);
    ASSERT_TRUE(g.h.runUntil([&] { return g.atSea(Fishing::Idle); }, 60 * 30));
    ASSERT_TRUE(g.tap("RootCanvas/UIPlayWindow/Display/Bottom/OtherButtons/DecoButton"));
    auto* w = engine::findObjectOfType<UIDecoWindow>();
    ASSERT_NE(w, nullptr);
    UIDecoLayoutGroup* list = w->m_uiDecoLayoutGroup.get();
    ASSERT_EQ(list->itemCount(), static_cast<int>(active.size()));
    UIDecoInfoPanel* info = w->m_uiDecoInfoPanel.get();
    // Cells are fetched by data index on each use, so no cell pointer is kept across a selection.
    auto cell = [&](int i) { return dynamic_cast<UIDecoLayoutGroupItem*>(list->getItemAtDataIndex(i)); };
    // No tap has been made yet, so the locked look checked next belongs to the window's initial
    // selection.
    EXPECT_EQ(info->decoId(), active[0]) << "the first is selected at the opening";
    EXPECT_TRUE(info->m_objLockPanel->activeSelf());
    EXPECT_EQ(info->m_skeleton->color(), (engine::Color{0, 0, 0, 1})) << "a silhouette until earned";
    EXPECT_FLOAT_EQ(cell(0)->m_imgDecoIcon->color().a, UIDecoLayoutGroupItem::kLockedAlpha);
    EXPECT_FALSE(info->m_textLockCondition->text().empty());
    EXPECT_FLOAT_EQ(cell(0)->m_cgSelect->alpha(), 1.f);

    ASSERT_TRUE(g.tapEntity(cell(1)->entity()));
    EXPECT_EQ(info->decoId(), active[1]);
    EXPECT_FALSE(info->m_objLockPanel->activeSelf());
    EXPECT_EQ(info->m_skeleton->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(cell(1)->m_imgDecoIcon->color(), (engine::Color{1, 1, 1, 1}));
    // The highlight must leave the old cell as well as reach the new one; both are checked, since
    // a change to one alone would leave two cells selected or none.
    EXPECT_FLOAT_EQ(cell(0)->m_cgSelect->alpha(), 0.f);
    EXPECT_FLOAT_EQ(cell(1)->m_cgSelect->alpha(), 1.f);
    // The buff's number: seconds as they are, a fraction in percent.
    const auto* deco = GameTableManager::instance()->getRow<DecoRow>(eTable::Deco, active[1]);
    const auto* buff = GameTableManager::instance()->getRow<BuffTypeRow>(eTable::BuffType, deco->buffTypeLinkId);
    // A percent value of 0.15 gives 15, while a plain value of 30 stays 30. Rounding, not
    // truncating, keeps a float just below a whole number from losing one.
    const int shown = buff->buffValueType == eBuffValueType::Percent ? static_cast<int>(std::lround(buff->buffValue * 100))
                                                                    : static_cast<int>(std::lround(buff->buffValue));
    // Only the number is searched for, because the words around it depend on the language.
    EXPECT_NE(info->m_textBuff->text().find(std::to_string(shown)), std::string::npos) << info->m_textBuff->text();
}

// Each round goes through the same cycle: one heart short, then the exact need, the opening, the
// reward and the reset to zero. The next round relies on that reset and on the chest having moved
// on.
TEST(AquariumPanel, TheChestOpensAtItsNeedGivesItsRewardOnceAndTheChainComesRound) {
    Game g;
    ASSERT_NE(g.play(), nullptr);
    UserFishFarmDB* db = farms();
    ASSERT_TRUE(db->addFish(1, 1, engine::Clock::now()));
    // Hearts are credited through a fish, so the direct heart changes below need this fish's uid.
    const int uid = db->getSlotEnumerator(1)[0].uid;
    ASSERT_TRUE(g.enterAquarium());
    const auto* farm = GameTableManager::instance()->getRow<FishFarmRow>(eTable::FishFarm, 1);
    const std::vector<int> chain = farm->chestLinkIds;
    ASSERT_GE(chain.size(), 2u);
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    const std::string chest = std::string(kFarm) + "/Chest/ChestButton";
    // Runs one round more than the chain is long. With three chests the steps are 0 to 3, and step
    // 3 gives index 0, the first chest again.
    for (size_t step = 0; step <= chain.size(); ++step) {
        SCOPED_TRACE(step);
        const int chestId = chain[step % chain.size()];
        ASSERT_EQ(db->getChestId(1), chestId) << "after the last chest comes the first";
        const int need = GameTableManager::instance()->getRow<FishFarmChestRow>(eTable::FishFarmChest, chestId)->needHeart;
        // One heart short: a toast, no advert, no opening.
        db->collectHeart(1, uid, need - 1 - db->getHeart(1));
        // The label is brought up to date by running frames, not by the change to the data itself.
        g.h.runFrames(2);
        // With a need of 100 the label must read "99 / 100".
        EXPECT_EQ(find(std::string(kFarm) + "/Chest/ChestButton/HeartCount")->getComponent<engine::ui::Text>()->text(),
                  std::to_string(need - 1) + " / " + std::to_string(need));
        int asked = 0;
        // Subscribed anew in each round with a counter of its own, so requests from earlier chests
        // are not counted.
        auto ads = GameAdsManager::requested().listen([&](eAdsSystem) { ++asked; });
        ASSERT_TRUE(g.tap(chest));
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::ChestOpenWindow));
        EXPECT_TRUE(GameUIManager::instance()->isOpenedByPath(eWindow::ToastWindow));
        // The toast has to be gone before the next round, or the check for a new one could pass on
        // the old one.
        ASSERT_TRUE(g.h.runUntil([] { return !GameUIManager::instance()->isOpenedByPath(eWindow::ToastWindow); }, 180));
        // At its need it opens, whatever the advert does, and rewards once it has closed.
        db->collectHeart(1, uid, 1);
        // Which items are drawn is random, so the counts of all the chest's possible items are
        // summed before and after the opening.
        int held = 0;
        for (int id : GameTableManager::instance()->getRow<FishFarmChestRow>(eTable::FishFarmChest, chestId)->itemLinkIds)
            held += items->getCount(id);
        ASSERT_TRUE(g.tap(chest));
        // The counter was still 0 after the refused tap, so this one request belongs to the
        // opening.
        EXPECT_EQ(asked, 1);
        ASSERT_TRUE(GameUIManager::instance()->isOpenedByPath(eWindow::ChestOpenWindow));
        ASSERT_TRUE(g.h.runUntil([] { return !GameUIManager::instance()->isOpenedByPath(eWindow::ChestOpenWindow); }, 60 * 8));
        g.settle();
        int after = 0;
        for (int id : GameTableManager::instance()->getRow<FishFarmChestRow>(eTable::FishFarmChest, chestId)->itemLinkIds)
            after += items->getCount(id);
        // Only an increase can be asserted, as both the items drawn and their counts vary.
        EXPECT_GT(after, held) << "the reward was given";
        // The hearts are spent completely. The next round counts on this when it fills up to one
        // below the new need.
        EXPECT_EQ(db->getHeart(1), 0);
        // The reward's own toast is given time to close before the next chest is tapped.
        ASSERT_TRUE(g.h.runUntil([] { return !GameUIManager::instance()->isOpenedByPath(eWindow::AcquireToastWindow); }, 300));
    }
}

// Three checks share one visit to the aquarium: the drawer's movement, a refused slot purchase,
// and leaving with the back key, which has to come last.
TEST(AquariumPanel, TheDrawerTogglesASlotStepThatCannotBeTakenChargesNothingAndTheBackKeyLeaves) {
    Game g;
    ASSERT_NE(g.play(), nullptr);
    UserFishFarmDB* db = farms();
    ASSERT_TRUE(db->addFish(1, 1, engine::Clock::now()));
    ASSERT_TRUE(g.enterAquarium());
    UIFishFarmSlots* slots = g.farmWindow()->uiFishFarmPanel()->uiFishFarmSlots();
    // The raised position is noted before the first toggle, and both later positions are measured
    // against it.
    const engine::Vector2 raised = slots->m_panel->anchoredPosition();
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/Slots/Drawer/ToggleButton"));
    g.h.runFrames(40);
    EXPECT_TRUE(slots->isHide());
    // The panel goes down by its own height: raised at 0 with a height of 200, it would rest at
    // -200. The tolerance allows for the end of the movement.
    EXPECT_NEAR(slots->m_panel->anchoredPosition().y, raised.y - slots->m_panel->sizeDelta().y, 0.5f);
    EXPECT_NEAR(slots->m_panelGroup->alpha(), 0.5f, 0.01f);
    // The lowered drawer's tab still shows above the screen's edge, so it can be raised again.
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/Slots/Drawer/ToggleButton"));
    g.h.runFrames(40);
    EXPECT_FALSE(slots->isHide());
    EXPECT_NEAR(slots->m_panel->anchoredPosition().y, raised.y, 0.5f);
    EXPECT_NEAR(slots->m_panelGroup->alpha(), 1.f, 0.01f);

    // The step's next row is missing from the table: nothing is taken.
    const int slotId = db->getSlotId(1);
    gametest::RowPatch<FishFarmSlotRow> row(eTable::FishFarmSlot, slotId);
    // An id that no slot row has, so the purchase finds no row to move on to.
    row->nextId = 987654;
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    // The cost is made affordable first, so a lack of items cannot be the reason for the refusal.
    items->acquire(row->needItemLinkIds, row->needItemCounts);
    // Kept in the order of the needed ids, so the same index serves both lists in the comparison
    // below.
    std::vector<int> held;
    for (int id : row->needItemLinkIds) held.push_back(items->getCount(id));
    ASSERT_TRUE(g.tap(std::string(kFarm) + "/Slots/Drawer/ExpandButton"));
    ASSERT_TRUE(g.tap("RootCanvas/UIAddSlotWindow/Panel/YesButton"));
    EXPECT_EQ(db->getSlotId(1), slotId);
    // A purchase that took its cost before looking for the next row would show up here as a lower
    // count.
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(items->getCount(row->needItemLinkIds[i]), held[i]);
    // This tap can succeed only if the refused purchase left the window open.
    ASSERT_TRUE(g.tap("RootCanvas/UIAddSlotWindow/Panel/NoButton"));
    EXPECT_FALSE(GameUIManager::instance()->isOpenedByPath(eWindow::AddSlotWindow));

    // The back key leaves as the close button does.
    g.h.backKey();
    // Reaching Idle shows that the back key made the full return to the sea and did not merely
    // hide the aquarium window.
    ASSERT_TRUE(g.h.runUntil([&] { return g.atSea(Fishing::Idle); }, 60 * 30));
    EXPECT_EQ(g.farmWindow(), nullptr);
}

// The aquarium and its windows drawn with the game's art at the design
// size, every text inside its box in all 17 languages. With WM_UI_SHOTS set
// to a folder the frames are written there as PNG files to look at.
TEST(AquariumLook, TheAquariumAndItsWindowsDrawAndTheirTextsFitInEveryLanguage) {
    // Installed before the game starts, so every text is laid out with the real font measurements
    // from the beginning.
    engine::sdl::SdlFontMetrics::install();
    Game g;
    ASSERT_NE(g.play(), nullptr);
    // With three fish the slots, the tank and the move window all have something to draw.
    for (int fishId : {1, 2, 3}) ASSERT_TRUE(farms()->addFish(1, fishId, engine::Clock::now()));
    ASSERT_TRUE(g.enterAquarium());
    g.h.runFrames(200);  // the area banner goes
    struct Look {
        const char* name;
        std::function<UIGameWindow*()> open;
    };
    // Every entry gives the window to look at. The first hands back the aquarium window that is
    // already open; the others open a new one on each call.
    const std::vector<Look> looks = {
        {"aquarium", [&]() -> UIGameWindow* { return g.farmWindow(); }},
        {"aquarium_tip", [] { return WindowHelper::openFishFarmTipWindow(nullptr); }},
        {"aquarium_select",
         [] {
             auto d = std::make_shared<UIFishFarmSelectWindowCreateData>();
             return WindowHelper::openFishFarmSelectWindow(d);
         }},
        {"aquarium_move",
         [] {
             auto d = std::make_shared<UIFishFarmSelectWindowCreateData>();
             d->mode = eFishFarmSelect::FarmToFarm;
             // The move mode needs the slot of the fish to be moved, here the first one in
             // aquarium 1.
             d->slot = farms()->getSlotEnumerator(1)[0];
             return WindowHelper::openFishFarmSelectWindow(d);
         }},
        {"decorations", [] { return WindowHelper::openDecoWindow(nullptr); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        UIGameWindow* w = look.open();
        ASSERT_NE(w, nullptr);
        g.settle();
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        gametest::writeShot(target, look.name);
        // The aquarium window stays open through the whole test; closing it would take away the
        // place where the other windows are opened.
        const bool kept = w == g.farmWindow();
        if (!kept) w->onClose();
        // The closing transition ends before the same window is opened again in the first
        // language.
        g.settle();
        for (eLanguage language : gametest::kAllLanguages) {
            SCOPED_TRACE(static_cast<int>(language));
            gametest::LanguageScope scope(language);
            // Other windows are opened anew inside the language scope, so the texts they fill in
            // while opening use that language.
            UIGameWindow* again = kept ? w : look.open();
            ASSERT_NE(again, nullptr);
            // Fixed labels are applied again explicitly, which matters most for the aquarium
            // window, as it was opened before the language changed.
            gametest::applyFixedTexts(again->entity(), true);
            // Two frames let the layout settle on the new texts before they are measured.
            g.h.runFrames(2);
            for (const auto& o : gametest::overflowingTexts(again->entity())) ADD_FAILURE() << o.describe();
            // Closed while the language is still set, so the next language starts with a newly
            // opened window.
            if (!kept) again->onClose();
            g.settle();
        }
    }
}

}  // namespace
