// Toasts, messages and the not-enough-item window through the real canvas,
// and the acquired-item list on the game's pools.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/window/UIAcquireLayoutGroup.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UINotEnoughItemWindow.h"
#include "game/ui/window/UIToastWindow.h"
#include "services/vibration/VibrationManager.h"
#include "tests/support/PlayFixture.h"

using gametest::PlayFixture;

TEST(ToastWindow, ClosesItsDelayAfterTheFadeInOnRealTimeAndRunsTheCallbackOnce) {
    struct Row {
        float delay;
    };
    // Each delay gets a fixture of its own, so no window or fade carries over. A delay of 0 is a
    // valid value: the toast then fades out as soon as it has faded in.
    for (const Row& row : {Row{1.f}, Row{1.5f}, Row{3.f}, Row{0.f}}) {
        SCOPED_TRACE(row.delay);
        PlayFixture f;
        int closed = 0;
        engine::Time::setTimeScale(0);  // toasts close while game time is stopped
        auto* toast = WindowHelper::openToastWindow(
            "Your hold is full!", [&] { ++closed; }, row.delay);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->m_desc->text(), "Your hold is full!");
        EXPECT_EQ(toast->prevWindow(), f.playWindow);
        // Fade in 0.3 s, wait the delay, fade out 0.3 s.
        f.seconds(0.3f + row.delay + 0.3f - 0.1f);
        EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::ToastWindow));
        // The fade out is already running here, so the callback belongs to the finished close and
        // not to the end of the delay.
        EXPECT_EQ(closed, 0);
        EXPECT_LT(f.alpha(f.playWindow), 1.f);  // the play window is covered meanwhile
        f.seconds(0.2f);
        EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ToastWindow));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(engine::Time::timeScale(), 0.f);  // no blur: time is left alone
        // The play window fades back in only after the toast is gone, so it needs this further
        // wait to reach full alpha.
        f.seconds(0.3f);
        EXPECT_FLOAT_EQ(f.alpha(f.playWindow), 1.f);
    }
}

TEST(ToastWindow, KindsShowTogetherOneOfEachAndABackdropTapClosesEarly) {
    PlayFixture f;
    int dropped = 0;
    ASSERT_NE(WindowHelper::openToastWindow("Saved"), nullptr);
    ASSERT_NE(WindowHelper::openImageToastWindow("Reed Lagoon is open!", "icon_map_reedlagoon"), nullptr);
    // The same kind again is refused and its callback never runs.
    EXPECT_EQ(WindowHelper::openToastWindow("Again", [&] { ++dropped; }), nullptr);
    // Lets the 0.3 s fade in finish before the tap.
    f.seconds(0.4f);
    f.tapBackdrop();  // the image toast is on top
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ImageToastWindow));
    // The tap reached only the topmost toast. The plain one, 0.8 s old by now, keeps its own timer
    // and closes during the next second.
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::ToastWindow));
    f.seconds(1.f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ToastWindow));
    // Checked after both toasts are gone, so a callback kept by mistake for the refused toast
    // would have had its chance to run.
    EXPECT_EQ(dropped, 0);
}

TEST(ToastWindow, CutSceneToastShowsItsTitle) {
    PlayFixture f;
    auto* toast = WindowHelper::openCutSceneToastWindow("A giant shadow", "Something huge swims below...");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_textTitle->text(), "A giant shadow");
    EXPECT_EQ(toast->m_desc->text(), "Something huge swims below...");
    EXPECT_FLOAT_EQ(toast->closeDelay(), 1.f);
}

// The description given is dropped, and with no title name set the title falls back to a text of
// its own. The cells are then followed through their staggered appearance.
TEST(AcquireToast, CellsAppearInTurnAndTheTitleDefaultsToTheAcquireText) {
    PlayFixture f;
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    data->spriteNames = {"icon_item_gold", "icon_item_wood", "icon_item_fishstone"};
    data->counts = {1500, 12, 3};
    data->desc = "ignored";
    auto* toast = WindowHelper::openAcquireToastWindow(data);
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->closeDelay(), 1.5f);
    EXPECT_EQ(toast->m_desc->text(), "");
    EXPECT_EQ(toast->m_textTitle->text(), "Items Acquired");
    std::vector<UIAcquireLayoutGroupItem*> cells;
    // The group hands out references to the base item type, so each is cast to reach the count
    // text and the canvas groups.
    for (auto& ref : toast->m_layoutGroup->getItemEnumerator())
        cells.push_back(dynamic_cast<UIAcquireLayoutGroupItem*>(ref.get()));
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->m_textCount->text(), "1,500");
    EXPECT_EQ(cells[2]->m_textCount->text(), "3");
    // Appearances start at 0.1 s, 0.25 s and 0.4 s: at 0.2 s only the first has begun.
    f.seconds(0.2f);
    EXPECT_GT(cells[0]->m_cgContent->alpha(), 0.f);
    EXPECT_FLOAT_EQ(cells[1]->m_cgContent->alpha(), 0.f);
    EXPECT_FLOAT_EQ(cells[1]->m_cgWhite->alpha(), 1.f);
    // Now at 0.3 s: the second cell started at 0.25 s, while the third waits for 0.4 s. Cell i
    // starts at 0.1 + 0.15 * i seconds.
    f.seconds(0.1f);
    EXPECT_GT(cells[1]->m_cgContent->alpha(), 0.f);
    EXPECT_FLOAT_EQ(cells[2]->m_cgContent->alpha(), 0.f);
    // Ends at 1.3 s, when each cell has settled but before the toast starts to fade out at 0.3 +
    // 1.5 = 1.8 s, so the cell pointers are still valid.
    f.seconds(1.f);
    for (auto* cell : cells) {
        EXPECT_FLOAT_EQ(cell->m_cgContent->alpha(), 1.f);
        EXPECT_FLOAT_EQ(cell->m_cgWhite->alpha(), 0.f);
        EXPECT_FLOAT_EQ(cell->m_rtContent->anchoredPosition().y, 0.f);
    }
}

// Two sprites and one count give min(2, 1) = 1 cell. The surplus sprite is left out and a message
// is logged, and the toast opens all the same.
TEST(AcquireToast, ListsOfDifferentLengthsMakeCellsForTheCommonIndexes) {
    PlayFixture f;
    engine::testing::LogCapture log;
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    data->titleName = "Chest";
    data->spriteNames = {"icon_item_gold", "icon_item_wood"};
    data->counts = {10};
    auto* toast = WindowHelper::openAcquireToastWindow(data);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_textTitle->text(), "Chest");
    EXPECT_EQ(toast->m_layoutGroup->itemCount(), 1);
    EXPECT_TRUE(log.contains("differ"));
}

// Cells of a template whose object name is a pool's name come from that
// pool and go back to it; with no such pool they are instantiated and destroyed.
TEST(GameLayoutGroup, CellsComeFromThePoolNamedLikeTheTemplate) {
    for (bool pooled : {true, false}) {
        SCOPED_TRACE(pooled);
        PlayFixture f;
        GamePoolManager* pools = GamePoolManager::instance();
        if (pooled) {
            // The pool is registered by the item's path, yet it is asked for below by the bare
            // object name. It has to be set up before the toast opens, as that is when the cells
            // are made.
            pools->m_gamePools = {{UIAcquireLayoutGroup::kItemPath, 4, -1, true}};
            pools->initialize();
        }
        ASSERT_EQ(pools->existPool("UIAcquireLayoutGroupItem"), pooled);
        auto data = std::make_shared<UIAcquireToastWindowCreateData>();
        data->spriteNames = {"icon_item_gold", "icon_item_wood"};
        data->counts = {1, 2};
        auto* toast = WindowHelper::openAcquireToastWindow(data);
        ASSERT_NE(toast, nullptr);
        // A copy of the references that stays usable after the window is gone. Each Ref turns
        // false once its object is destroyed, which the last check of the loop relies on.
        std::vector<engine::Ref<TLib::UILayoutGroupItem>> cells = toast->m_layoutGroup->getItemEnumerator();
        ASSERT_EQ(cells.size(), 2u);
        for (auto& c : cells) EXPECT_EQ(c->isPoolObject(), pooled);
        EXPECT_EQ(pools->getPoolPopCount("UIAcquireLayoutGroupItem"), pooled ? 2 : 0);
        // Fade in, the acquire toast's delay of 1.5 s and fade out, with 0.2 s to spare.
        f.seconds(0.3f + 1.5f + 0.3f + 0.2f);
        ASSERT_FALSE(f.ui()->isOpenedByPath(eWindow::AcquireToastWindow));
        // Lets the return to the pool or the destruction of the cells take effect before they are
        // counted.
        f.h.runFrames(2);
        EXPECT_EQ(pools->getPoolPopCount("UIAcquireLayoutGroupItem"), 0);
        for (auto& c : cells) EXPECT_EQ(static_cast<bool>(c), pooled);  // pooled cells live on in the pool
    }
}

// In contrast to UIToastWindow, the toast layout of this window waits on scaled time, so it stays
// open for as long as the game is stopped.
TEST(MessageWindow, LayoutsShowTheirButtonsAndTheToastLayoutWaitsOnGameTime) {
    PlayFixture f;
    struct Row {
        UIMessageWindow::eType type;
        bool close, ok, yes, no;
    };
    for (const Row& row : {Row{UIMessageWindow::eType::None, true, false, false, false},
                           Row{UIMessageWindow::eType::Ok, false, true, false, false},
                           Row{UIMessageWindow::eType::YesNo, false, false, true, true},
                           Row{UIMessageWindow::eType::Toast, false, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        auto data = std::make_shared<UIMessageWindowCreateData>();
        data->messageType = row.type;
        data->closeToastDuration = 0.5f;
        auto* w = WindowHelper::openMessageWindow(data);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_btnClose->entity()->activeSelf(), row.close);
        EXPECT_EQ(w->m_btnOk->entity()->activeSelf(), row.ok);
        EXPECT_EQ(w->m_btnYes->entity()->activeSelf(), row.yes);
        EXPECT_EQ(w->m_btnNo->entity()->activeSelf(), row.no);
        if (row.type == UIMessageWindow::eType::Toast) {
            engine::Time::setTimeScale(0);
            // Four times the close duration in real time, so a wait on real time would have closed
            // the window by now.
            f.seconds(2.f);
            EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::MessageWindow));  // game time stands still
            engine::Time::setTimeScale(1);
            // The full 0.5 s wait starts to count only now; the 0.4 s cover the fade out.
            f.seconds(0.5f + 0.4f);
            EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::MessageWindow));
        } else {
            f.seconds(0.4f);
            f.tapBackdrop();
            f.seconds(0.4f);
            // The rows share one fixture and open the same window, so a window left open would
            // spoil the next row; hence the ASSERT.
            ASSERT_FALSE(f.ui()->isOpenedByPath(eWindow::MessageWindow));
        }
    }
}

TEST(NotEnoughItemWindow, AsksAndOpensTheShopOverTheWindowBeneath) {
    PlayFixture f;
    int warnings = 0;
    // The result is kept in a named variable so that it lives to the end of the test and the
    // second opening is counted too. The comparison adds 1 for "Warning" and 0 for other triggers.
    auto haptic = VibrationManager::haptics().listen([&](const VibrationManager::Haptic& h) {
        warnings += h.trigger == "Warning";
    });
    // Gives the later shop something other than the play window to lie on.
    WindowHelper::openCarryWindow(std::make_shared<UIGameWindowCreateData>());
    f.seconds(0.4f);
    auto* carry = f.window(eWindow::CarryWindow);
    auto* w = WindowHelper::openNotEnoughItemWindow("Wood");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_textDesc->text(), StringHelper::get(eString::MsgNotEnough, std::string("Wood")) + "\n" +
                                         StringHelper::get(eString::AskGoToShop));
    EXPECT_EQ(w->m_textDesc->text(), "Not enough Wood.\nGo to the shop?");
    EXPECT_FALSE(w->useBlur());
    EXPECT_EQ(warnings, 1) << "the opening warns with a vibration";
    f.seconds(0.4f);
    ASSERT_TRUE(f.h.tap("RootCanvas/UINotEnoughItemWindow/Panel/YesButton"));
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::NotEnoughItemWindow));
    auto* shop = f.window(eWindow::ShopWindow);
    ASSERT_NE(shop, nullptr);
    // The asking window has closed itself, so the shop's previous window is the carry window and
    // not the one that opened it.
    EXPECT_EQ(shop->prevWindow(), carry);

    // With the shop already open, yes only closes.
    ASSERT_NE(WindowHelper::openNotEnoughItemWindow("Wood"), nullptr);
    f.seconds(0.4f);
    ASSERT_TRUE(f.h.tap("RootCanvas/UINotEnoughItemWindow/Panel/YesButton"));
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::NotEnoughItemWindow));
    // The same pointer shows that the open shop was kept and not replaced by a new one.
    EXPECT_EQ(f.window(eWindow::ShopWindow), shop);
    EXPECT_EQ(warnings, 2);
}
