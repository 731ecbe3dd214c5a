// The dialogs and toasts as the player sees them, rendered off-screen at the
// design size and in a 1280 x 720 window: every sprite comes from the art
// table, the panel draws in its colour where nothing lies over it, and the
// message text keeps inside its panel. With WM_UI_SHOTS set to a folder the
// frames are written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Style.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UIToastWindow.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/window/UINotEnoughItemWindow.h"
#include "tests/support/LookShots.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TextFit.h"

namespace {

// Opens windows through WindowHelper, lets them settle for 0.6 seconds and then judges either
// rendered pixels or text boxes. For the pixel checks a Look pairs an open function with the panel
// colour expected of it, and at() turns a fraction of that panel into a pixel by way of
// screenRect(). For the language checks the windows stay open together, and the cut scene toast
// gets the longest texts that cutSceneToasts() leads to. In both tests the font metrics are
// installed first, and the screen size or language is set before a window opens, since layout
// depends on them.
struct Look {
    const char* name;
    std::function<UIGameWindow*()> open;
    engine::Color panel;
};

// Lower-left and upper-right corners on the screen (pixels, origin bottom-left).
std::pair<engine::Vector2, engine::Vector2> screenRect(engine::ui::RectTransform* rect) {
    // Corners run from the lower left clockwise, so 0 and 2 are opposite ones and enough to span
    // the rect.
    engine::Vector3 c[4];
    rect->getWorldCorners(c);
    return {engine::ui::Input::worldToScreen(rect->entity(), c[0]),
            engine::ui::Input::worldToScreen(rect->entity(), c[2])};
}

// A point of the panel by fractions of its rect, from its lower-left corner.
engine::Color at(const engine::sdl::OffscreenTarget& t, UIGameWindow* w, float fx, float fy) {
    // The rect is read anew on each call, so the point follows wherever the layout has put the
    // panel at this screen size.
    auto [lo, hi] = screenRect(w->windowTransform());
    const float x = lo.x + (hi.x - lo.x) * fx, y = lo.y + (hi.y - lo.y) * fy;
    // Screen points count up from the bottom while pixel rows count down from the top, so y is
    // mirrored. In a target 720 high, y = 360 reads row 359, and y = 0 reads the last row, 719.
    // Without the -1 that last case would read row 720, one past the end.
    return t.pixel(static_cast<int>(x), t.height() - 1 - static_cast<int>(y));
}

}  // namespace

// Each pair of look and size gets its own fixture, so no window of an earlier round can lie over
// the sampled point. The trace carries the name and the width, which tells the fourteen rounds
// apart when one fails.
TEST(WindowLook, DialogsAndToastsDrawInTheirStyleAtBothSizes) {
    engine::sdl::SdlFontMetrics::install();
    const Look looks[] = {
        {"message",
         [] {
             auto d = std::make_shared<UIMessageWindowCreateData>();
             d->messageType = UIMessageWindow::eType::YesNo;
             d->desc = "Sell every fish in the hold for 12,400 gold?";
             return WindowHelper::openMessageWindow(d);
         },
         Style::kPanel},
        {"image_message",
         [] {
             auto d = std::make_shared<UIImageMessageWindowCreateData>();
             d->messageType = UIMessageWindow::eType::YesNo;
             d->desc = "A new version is out. Update now?";
             d->spriteName = "icon_warning_mark";
             return WindowHelper::openImageMessageWindow(d);
         },
         Style::kPanel},
        {"toast", [] { return WindowHelper::openToastWindow("Your hold is full!"); }, Style::kToast},
        {"image_toast",
         [] { return WindowHelper::openImageToastWindow("Reed Lagoon is open!", "icon_map_reedlagoon"); },
         Style::kToast},
        {"cutscene_toast",
         [] { return WindowHelper::openCutSceneToastWindow("A giant shadow", "Something huge swims below..."); },
         Style::kToast},
        {"acquire_toast",
         [] {
             auto d = std::make_shared<UIAcquireToastWindowCreateData>();
             d->spriteNames = {"icon_item_gold", "icon_item_wood", "icon_item_fishstone"};
             // Three counts for three sprites; keep the two lists the same length when adding an
             // item.
             d->counts = {1500, 12, 3};
             return WindowHelper::openAcquireToastWindow(d);
         },
         Style::kToast},
        {"not_enough", [] { return WindowHelper::openNotEnoughItemWindow("Wood"); }, Style::kPanel},
    };
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        for (const Look& look : looks) {
            SCOPED_TRACE(std::string(look.name) + " " + std::to_string(w));
            // The size has to be set before the fixture is built and the window opened, so that
            // both are laid out for it from the start.
            engine::Screen::setSize(w, h);
            // The capture begins before the fixture exists, so messages logged while the scene and
            // the window are being built are seen too, not just those from rendering.
            engine::testing::LogCapture log;
            gametest::PlayFixture f;
            UIGameWindow* window = look.open();
            ASSERT_NE(window, nullptr);
            // Opening takes time, and a frame drawn too early would show a panel that is still
            // faded or scaled, whose colour would not match.
            f.seconds(0.6f);
            engine::sdl::OffscreenTarget target;
            ASSERT_TRUE(target.ok());
            target.render();
            // Checked after render(), so a sprite that is first looked up while drawing counts as
            // well.
            EXPECT_FALSE(log.contains("placeholder"));
            // Two percent in from the left edge at half height is a spot clear of the panel's
            // content: on a panel 1000 pixels wide that is 20 pixels in. Moving content there
            // would make the colour checks below read that content instead.
            const engine::Color c = at(target, window, 0.02f, 0.5f);
            // An opaque panel hides what is behind it, so its pixel must match the style colour to
            // within 0.03, about 8 steps of 255. A translucent one mixes with the scene below,
            // which leaves no exact value to expect, so just the blue cast is tested.
            if (look.panel.a == 1.f) {
                EXPECT_NEAR(c.r, look.panel.r, 0.03f);
                EXPECT_NEAR(c.g, look.panel.g, 0.03f);
                EXPECT_NEAR(c.b, look.panel.b, 0.03f);
            } else {
                EXPECT_GT(c.b, c.r + 0.1f);  // the dark sea blue of the toasts
            }
            // For a window of another type the cast gives null and the block is skipped. The
            // comparison is between boxes and only sideways; the width check at the end makes sure
            // there is a measured text in the box at all.
            if (auto* message = dynamic_cast<UIMessageWindow*>(window)) {
                auto [tlo, thi] = screenRect(message->m_desc->rectTransform());
                auto [plo, phi] = screenRect(window->windowTransform());
                EXPECT_GE(tlo.x, plo.x);
                EXPECT_LE(thi.x, phi.x);
                EXPECT_GT(message->m_desc->preferredWidth(), 0.f);
            }
            gametest::writeShot(target, std::string(look.name) + "_" + std::to_string(w));
        }
    }
    // The size was set outside the fixtures, so it is given back here once both rounds are over.
    engine::Screen::reset();
}

// The text ids of the cut scenes' toasts, from the shipped table.
std::vector<std::pair<int, int>> cutSceneToasts() {
    std::ifstream in(engine::Resources::builtInRoot() / "Table/CutSceneTable.json");
    std::vector<std::pair<int, int>> ids;
    // A row without a title id reads as 0 and is passed over. A missing description id is kept as
    // 0, so a title without a description still takes part.
    for (const auto& row : nlohmann::json::parse(in, nullptr, false))
        if (row.value("toastTitleNameId", 0) > 0) ids.emplace_back(row["toastTitleNameId"], row.value("toastDescNameId", 0));
    return ids;
}

// Every dialog and toast at once, over the play window, in each of the 17 languages: no text leaves its box.
TEST(WindowLook, DialogsAndToastsFitTheirTextsInEveryLanguage) {
    // Real font metrics are needed here, because the result rests on how wide each language's
    // words are.
    engine::sdl::SdlFontMetrics::install();
    for (eLanguage language : gametest::kAllLanguages) {
        SCOPED_TRACE(static_cast<int>(language));
        gametest::PlayFixture f;
        // The language is switched before any text is fetched or window opened, and the scope,
        // declared after the fixture, ends before the fixture does.
        gametest::LanguageScope scope(language);
        std::vector<UIGameWindow*> windows;
        auto message = std::make_shared<UIMessageWindowCreateData>();
        message->messageType = UIMessageWindow::eType::YesNo;
        message->desc = StringHelper::get(eString::MsgNewVersion);
        windows.push_back(WindowHelper::openMessageWindow(message));
        auto picture = std::make_shared<UIImageMessageWindowCreateData>();
        picture->messageType = UIMessageWindow::eType::YesNo;
        // Two messages joined by a line break make a taller text than either alone, which tests
        // the height of the box as well as its width.
        picture->desc = StringHelper::get(eString::MsgNotEnoughGold) + "\n" + StringHelper::get(eString::AskGoToShop);
        picture->spriteName = "icon_warning_mark";
        windows.push_back(WindowHelper::openImageMessageWindow(picture));
        windows.push_back(WindowHelper::openToastWindow(StringHelper::get(eString::MsgNotEnoughGold)));
        windows.push_back(WindowHelper::openImageToastWindow(
            StringHelper::get(eString::MsgAcquiredNewMap, std::string("Reed Lagoon")), "icon_map_reedlagoon"));
        // The cut scenes' longest title and description in this language.
        std::string title, desc;
        for (const auto& [titleId, descId] : cutSceneToasts()) {
            // Title and description are picked separately and may come from different rows, so the
            // toast is tested with a pair harder than any single row. size() counts bytes, which
            // is a usable measure because texts are compared within one language; on a tie the
            // first stays.
            if (std::string t = StringHelper::get(titleId); t.size() > title.size()) title = t;
            if (std::string d = StringHelper::get(descId); d.size() > desc.size()) desc = d;
        }
        // If the table gave no rows or the texts were missing, the toast would open empty and fit
        // trivially, so that is made a failure.
        ASSERT_FALSE(title.empty());
        windows.push_back(WindowHelper::openCutSceneToastWindow(title, desc));
        auto acquire = std::make_shared<UIAcquireToastWindowCreateData>();
        acquire->spriteNames = {"icon_item_gold", "icon_item_wood", "icon_item_fishstone"};
        acquire->counts = {1500, 12, 3};
        windows.push_back(WindowHelper::openAcquireToastWindow(acquire));
        windows.push_back(WindowHelper::openNotEnoughItemWindow("Wood"));
        f.seconds(0.6f);
        for (UIGameWindow* w : windows) {
            ASSERT_NE(w, nullptr);
            // ADD_FAILURE does not leave the loop, so one run reports every overflowing text of
            // every window in each language.
            for (const auto& o : gametest::overflowingTexts(w->entity())) ADD_FAILURE() << o.describe();
        }
    }
}
