// The catch windows as the player sees them over the game's own tables:
// rendered off-screen at the design size with no placeholder art, and every
// text fitting its box in all 17 languages (the fixed labels and the longest
// fish names and descriptions). With WM_UI_SHOTS set to a folder the frames
// are written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eLanguage.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishTable.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/base/UIStringTableApplyer.h"
#include "game/ui/catch/UIBaitTipWindow.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/catch/UISellWindow.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/ui/catch/UISuccessWindow.h"
#include "game/ui/need/UIAddSlotWindow.h"
#include "tests/support/LookShots.h"
#include "tests/support/PlayFixture.h"

namespace {

// Both tests walk one list of window openers, and each entry gets its own PlayFixture so that no
// state carries over from the window before. After opening, the frames run for 0.6 seconds before
// anything is looked at. The first test then renders the window and searches the log, while the
// second gathers the window's active texts and lays out candidate strings in each of them. The
// font metrics are installed before either loop starts, ahead of any window.
struct Look {
    const char* name;
    std::function<UIGameWindow*()> open;
};

const int kFish = 8;  // a Big fish of the shipped table

// The openers are stored here, not run, so the list can be built before a fixture exists; calling
// one needs a live fixture, since they reach into the user databases and the window system. The
// name labels failures and is also handed to writeShot, so keep names distinct.
std::vector<Look> looks() {
    return {
        {"success",
         [] {
             auto d = std::make_shared<UISuccessWindowCreateData>();
             d->tableId = kFish;
             return WindowHelper::openSuccessWindow(d);
         }},
        {"bait_tip",
         [] {
             auto d = std::make_shared<UIBaitTipWindowCreateData>();
             d->fishTableId = 1;
             return WindowHelper::openBaitTipWindow(d);
         }},
        {"fish_info",
         [] {
             auto d = std::make_shared<UIFishInfoWindowCreateData>();
             d->tableId = kFish;
             return WindowHelper::openFishInfoWindow(d);
         }},
        {"hold",
         [] {
             DBHelper::getDB<UserBoatDB>(eDB::Boat)->equip(1);
             DBHelper::getDB<UserStatusDB>(eDB::Status)->calculate();
             for (int id : {8, 1, 14, 30}) DBHelper::getDB<UserCarryDB>(eDB::Carry)->addFish(id);
             return WindowHelper::openCarryWindow(nullptr);
         }},
        {"hold_empty",
         [] {
             // Same boat and status steps as the entry above but no fish added, so the two frames
             // differ by the hold's contents alone.
             DBHelper::getDB<UserBoatDB>(eDB::Boat)->equip(1);
             DBHelper::getDB<UserStatusDB>(eDB::Status)->calculate();
             return WindowHelper::openCarryWindow(nullptr);
         }},
        {"sell",
         [] {
             auto d = std::make_shared<UISellWindowCreateData>();
             UserFishFarmDB::Slot slot;
             slot.fishId = kFish;
             d->slot = slot;
             return WindowHelper::openSellWindow(d);
         }},
        {"catalog", [] { return WindowHelper::openCatalogWindow(nullptr); }},
        {"add_slot",
         [] {
             auto d = std::make_shared<UIBuyWindowCreateData>();
             d->itemIds = {1, 1001, 1002};
             d->itemCounts = {1500, 12, 3};
             d->desc = "Add one more slot?";
             return WindowHelper::openAddSlotWindow(d);
         }},
    };
}

// Depth first, parent before children. An inactive entity cuts off its whole branch, so texts
// hidden in the opened state are not measured. The pointers are borrowed from the entity tree and
// must not outlive the window.
void collectTexts(engine::Entity* e, std::vector<engine::ui::Text*>& out) {
    if (!e->activeInHierarchy()) return;
    if (auto* t = e->getComponent<engine::ui::Text>()) out.push_back(t);
    for (auto& child : e->children()) collectTexts(child.get(), out);
}

// Whether str, set on t in that language, lies inside t's rectangle.
bool fits(engine::ui::Text* t, const std::string& str, eLanguage language, std::string& why) {
    // The string stays on the text afterwards; nothing restores the old one. Measuring below uses
    // t->text(), so it sees what the helper left there.
    TextExtension::setText(t, str, language);
    const engine::Rect r = t->rectTransform()->rect();
    float width = 0, height = 0;
    // A wrapping text is broken at the box width, so a long string shows up as too much height;
    // otherwise it shows up as too much width. The widest line counts and the heights add up:
    // three lines of 30 need 90.
    for (const auto& line : t->layout(t->text(), t->wrap() ? r.width : -1.f)) {
        width = std::max(width, line.width);
        height += line.height;
    }
    // Half a unit absorbs rounding: in a box 200 wide, 200.4 passes and 200.6 fails.
    if (width <= r.width + 0.5f && height <= r.height + 0.5f) return true;
    why = "\"" + str + "\" needs " + std::to_string(width) + " x " + std::to_string(height) + " in " +
          std::to_string(r.width) + " x " + std::to_string(r.height);
    return false;
}

}  // namespace

TEST(CatchLook, WindowsDrawWithTheGamesArtAtTheDesignSize) {
    engine::sdl::SdlFontMetrics::install();
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        // Declared before the fixture, so messages logged while the fixture is built and the
        // window opens count too.
        engine::testing::LogCapture log;
        gametest::PlayFixture f{gametest::kShipped};
        // Without this tutorial done, the success window hides its use-as-bait button, and the
        // frame would lack it.
        DBHelper::getDB<UserTutorialDB>(eDB::Tutorial)->complete(static_cast<int>(eTutorial::Carry));
        DBHelper::getDB<UserCatalogDB>(eDB::Catalog)->addFish(1);
        // Against the 12 and 3 asked for by the add_slot entry, this shows one item short (5 of
        // 12) and one exactly met (3 of 3).
        DBHelper::getDB<UserItemDB>(eDB::Item)->setCount(1001, 5);
        DBHelper::getDB<UserItemDB>(eDB::Item)->setCount(1002, 3);
        UIGameWindow* window = look.open();
        ASSERT_NE(window, nullptr);
        f.seconds(0.6f);
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        // Checked after render, so messages logged while drawing are included.
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_FALSE(log.contains("Unmatched"));
        gametest::writeShot(target, look.name);
    }
}

TEST(CatchLook, EveryTextFitsItsBoxInAllLanguages) {
    engine::sdl::SdlFontMetrics::install();
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        gametest::PlayFixture f{gametest::kShipped};
        UIGameWindow* window = look.open();
        ASSERT_NE(window, nullptr);
        f.seconds(0.6f);
        std::vector<engine::ui::Text*> texts;
        collectTexts(window->entity(), texts);
        ASSERT_FALSE(texts.empty());
        // A cast that does not match gives null, which switches off its terms in the name and
        // description checks below.
        auto* success = dynamic_cast<UISuccessWindow*>(window);
        auto* info = dynamic_cast<UIFishInfoWindow*>(window);
        auto* sell = dynamic_cast<UISellWindow*>(window);
        auto* hold = dynamic_cast<UICarryWindow*>(window);
        for (engine::ui::Text* t : texts) {
            // Fixed labels in each language; fish names and descriptions at their longest.
            std::vector<int> ids;
            // A text with no applyer that is not a listed name or description ends with no ids and
            // is passed over.
            if (auto* applyer = t->entity()->getComponent<UIStringTableApplyer>()) ids.push_back(applyer->m_stringId);
            const bool isName = (success && t == success->m_textName.get()) || (info && t == info->m_textName.get()) ||
                                (sell && t == sell->m_textName.get()) ||
                                (hold && t == hold->m_uiCarryFishInfo->m_textName.get());
            const bool isDesc = info && t == info->m_textDesc.get();
            // Instead of picking out the longest string, every fish row is tried, whichever fish
            // the window was opened with.
            if (isName || isDesc)
                GameTableManager::instance()->getTable<FishTable>(eTable::Fish)->forEach([&](int, FishRow* row) {
                    ids.push_back(isName ? row->nameId : row->descId);
                });
            for (int id : ids)
                for (int l = 0; l < 17; ++l) {
                    const auto language = static_cast<eLanguage>(l);
                    std::string why;
                    EXPECT_TRUE(fits(t, LocalManager::instance()->getText(id, language), language, why))
                        << t->entity()->name() << " in language " << l << ": " << why;
                }
        }
    }
}
