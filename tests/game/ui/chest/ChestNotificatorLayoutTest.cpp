// The chest icons in the top bar, measured on the real canvas: however many
// chests the store holds, from none to its most, the icons stay inside their
// box between the counts and the option button, clear of every part of the
// bar and of each other, and each takes its own tap; the option button
// still takes its tap with the store full. The same at sea, drawn with the
// game's art; with WM_UI_SHOTS set to a folder, that frame is written there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/keys/eCommon.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/play/UIPlayTop.h"
#include "tests/game/ui/play/HudPaths.h"
#include "tests/support/LookShots.h"

using namespace hudtest;

namespace {

// A rectangle in screen pixels, its lower corner first; half a pixel of rounding allowed.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    bool overlaps(const Box& o) const { return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f; }
    bool inside(const Box& o) const {
        return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f;
    }
    engine::Vector2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

Box screenBox(engine::Entity* e) {
    engine::Vector3 c[4];
    engine::ui::RectTransform::of(e)->getWorldCorners(c);
    const engine::Vector2 a = engine::ui::Input::worldToScreen(e, c[0]);
    const engine::Vector2 b = engine::ui::Input::worldToScreen(e, c[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string describe(const Box& b) {
    return "(" + std::to_string(static_cast<int>(b.x0)) + ", " + std::to_string(static_cast<int>(b.y0)) + ")-(" +
           std::to_string(static_cast<int>(b.x1)) + ", " + std::to_string(static_cast<int>(b.y1)) + ")";
}

// The parts of the top bar the icons must leave alone.
constexpr const char* kBarParts[] = {"Top/OptionButton", "Top/Info", "Top/Info/ShopButton", "Top/FishingPanel/Gold",
                                     "Top/FishingPanel/FishStone"};

std::vector<UIPlayChestNotificatorItem*> icons(UIPlayChestNotificator* row) {
    std::vector<UIPlayChestNotificatorItem*> out;
    for (const auto& item : row->getItemEnumerator())
        if (auto* icon = dynamic_cast<UIPlayChestNotificatorItem*>(item.get()); icon && icon->entity()->activeInHierarchy())
            out.push_back(icon);
    return out;
}

// Every icon inside the row's box, clear of the bar's parts and of the other icons, at least minSize wide,
// and the one a touch at its centre reaches.
void checkRow(gametest::PlayFixture& s, size_t count, float minSize) {
    UIPlayChestNotificator* row = s.hudWindow()->m_uiPlayTop->uiPlayChestNotificator();
    const std::vector<UIPlayChestNotificatorItem*> all = icons(row);
    ASSERT_EQ(all.size(), count);
    const Box area = screenBox(row->entity());
    std::vector<Box> boxes;
    for (UIPlayChestNotificatorItem* icon : all) {
        const Box b = screenBox(icon->entity());
        SCOPED_TRACE("icon of chest " + std::to_string(icon->uid()) + " at " + describe(b));
        EXPECT_TRUE(b.inside(area)) << "row box " << describe(area);
        EXPECT_GE(b.width(), minSize);
        for (const char* part : kBarParts) {
            engine::Entity* e = s.find(hud(part));
            ASSERT_NE(e, nullptr) << part;
            EXPECT_FALSE(b.overlaps(screenBox(e))) << part << " at " << describe(screenBox(e));
        }
        for (const Box& other : boxes) EXPECT_FALSE(b.overlaps(other)) << "another icon at " << describe(other);
        boxes.push_back(b);
        engine::Entity* hit = engine::ui::Input::raycast(b.centre());
        bool reached = false;
        for (engine::Entity* p = hit; p && !reached; p = p->parent()) reached = p == icon->entity();
        EXPECT_TRUE(reached) << "a touch at its centre reaches " << (hit ? hit->name() : "nothing");
    }
}

}  // namespace

TEST(ChestNotificatorLayout, IconsStayClearOfTheTopBarForEveryChestCountOnTheIslandAndAtSea) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    struct ScreenReset {
        ~ScreenReset() { engine::Screen::reset(); }
    } screenReset;
    engine::testing::LogCapture log;
    gametest::PlayFixture s{{.tables = gametest::Tables::Shipped, .rig = true, .playWindow = false, .boat = true,
                             .tutorialsDone = true}};
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    ASSERT_NE(s.hudWindow(), nullptr);
    engine::sdl::OffscreenTarget target;
    ASSERT_TRUE(target.ok());
    auto shoot = [&](const char* name) {
        target.render();
        EXPECT_FALSE(log.contains("placeholder")) << "every icon drawn with the game's art";
        gametest::writeShot(target, name);
    };
    auto* chests = s.db<UserChestDB>(eDB::Chest);
    const int most = GameTableManager::instance()->getCommonIntValue(eCommon::MaxChest);
    ASSERT_GE(most, 4) << "the shipped store holds more than a row of full-size icons";
    // Icons keep full size while three fit; the full store still leaves them a finger's width.
    struct Case {
        int count;
        float minSize;
    };
    std::vector<Case> cases;
    for (int n = 0; n <= most; ++n) cases.push_back({n, n <= 3 ? 112.f : 56.f});

    // As the pick-up adds them: stored, then appended to the row, a normal and a rare chest in turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " chests");
        if (c.count > 0) {
            const int tableId = c.count % 2 ? 1 : 1001;
            const std::optional<int> uid = chests->acquireChest(tableId, 1, 10);
            ASSERT_TRUE(uid.has_value());
            s.hudWindow()->m_uiPlayTop->uiPlayChestNotificator()->addChest(*uid, tableId);
        }
        s.h.runFrames(2);
        checkRow(s, static_cast<size_t>(c.count), c.minSize);
        if (c.count == 4) shoot("chest_row_4_island_1920");  // the count that once ran under the option button
    }
    EXPECT_FALSE(chests->acquireChest(1, 1, 10).has_value()) << "the store is full";

    // The full row leaves the option button its tap.
    ASSERT_TRUE(s.takesTouch(hud("Top/OptionButton")));
    ASSERT_TRUE(s.h.tap(hud("Top/OptionButton")));
    ASSERT_TRUE(s.h.runUntil([&] { return s.ui()->isOpenedByPath(eWindow::OptionWindow); }, 60));

    // At sea the new play window builds the row from the store: the same, and the last icon opens its chest.
    s.paintSkyAndSea();
    ASSERT_TRUE(s.toSea());
    checkRow(s, static_cast<size_t>(most), 56.f);
    shoot("chest_row_full_sea_1920");
    const std::vector<UIPlayChestNotificatorItem*> all = icons(s.hudWindow()->m_uiPlayTop->uiPlayChestNotificator());
    ASSERT_FALSE(all.empty());
    ASSERT_TRUE(s.tap(all.back()->entity()));
    EXPECT_TRUE(s.h.runUntil([&] { return s.ui()->isOpenedByPath(eWindow::ChestOpenWindow); }, 60));
}
