// The immediate-mode layer: which behaviours draw and in what order, when a
// button answers, and that the off-screen renderer puts labels and buttons
// on the frame in their pixel rectangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"

using namespace engine;
using engine::ui::Gui;
using engine::ui::GuiRect;

namespace {

// Draws what its function asks for, every pass.
class Drawer : public ui::GuiBehaviour {
public:
    // Filled in after the component exists; while it's empty a pass draws nothing but is still
    // counted.
    std::function<void()> draw;
    // Lets a test tell a behaviour that was not called from one that merely drew nothing.
    int passes = 0;
    void onGUI() override {
        ++passes;
        if (draw) draw();
    }
};

// Puts a Drawer on a new entity of its own. The pointer is for use only while that entity lives,
// and whatever the function captures by reference must outlast the frames that draw it.
Drawer* drawer(const std::string& name, std::function<void()> draw, int depth = 0) {
    auto* d = Entity::create(name)->addComponent<Drawer>();
    d->draw = std::move(draw);
    d->setGuiDepth(depth);
    return d;
}

}  // namespace

TEST(Gui, DeeperBehavioursDrawFirstAndOnlyLiveOnesDraw) {
    engine::testing::Harness h;
    drawer("Top", [] { Gui::label({0, 0, 10, 10}, "top"); }, 0);
    drawer("Bottom", [] { Gui::label({0, 0, 10, 10}, "bottom"); }, 5);
    drawer("AlsoTop", [] { Gui::label({0, 0, 10, 10}, "also top"); }, 0);
    Drawer* off = drawer("Off", [] { Gui::label({0, 0, 10, 10}, "off"); });
    Drawer* gone = drawer("Gone", [] { Gui::label({0, 0, 10, 10}, "gone"); });
    h.runFrame();
    // Depth 5 comes before depth 0, and behaviours of equal depth keep the order in which they
    // were created.
    EXPECT_EQ(Gui::texts(), (std::vector<std::string>{"bottom", "top", "also top", "off", "gone"}));

    off->setEnabled(false);
    destroy(gone->entity());
    h.runFrames(2);
    EXPECT_EQ(Gui::texts(), (std::vector<std::string>{"bottom", "top", "also top"}));
    // Only the first frame called it; the two frames after it was disabled did not.
    EXPECT_EQ(off->passes, 1);

    // Nothing left to draw: the list empties with the behaviours.
    for (const char* name : {"Top", "Bottom", "AlsoTop", "Off"}) destroy(World::instance().findByPath(name));
    h.runFrames(2);
    EXPECT_TRUE(Gui::commands().empty());
}

TEST(Gui, AButtonAnswersOnceWhenPressedAndReleasedOverIt) {
    engine::testing::Harness h;
    // A spans x 100 to 300 and y 100 to 180, B spans x 150 to 350 and y 120 to 200, so they share
    // x 150 to 300 and y 120 to 180.
    const GuiRect a{100, 100, 200, 80}, b{150, 120, 200, 80};  // b overlaps a and is drawn later, so lies on top
    std::vector<std::string> clicks;
    drawer("Buttons", [&] {
        if (Gui::button(a, "A")) clicks.push_back("A");
        if (Gui::button(b, "B")) clicks.push_back("B");
    });
    h.runFrame();
    // The strip ends at x 140, short of B's left edge at 150, so its centre lies on A alone.
    const Vector2 onlyA = GuiRect{100, 100, 40, 80}.screenCenter();
    const Vector2 overlap = GuiRect{150, 120, 150, 60}.screenCenter();
    const Vector2 outside = GuiRect{800, 600, 10, 10}.screenCenter();
    struct Case {
        const char* what;
        Vector2 down, up;
        std::vector<std::string> clicks;
    };
    // A click needs the press and the release over the same button, and where two overlap, the one
    // on top takes the press. In the last case B took the press but the release is over A alone,
    // so neither answers.
    const std::vector<Case> cases = {
        {"pressed and released on A", onlyA, onlyA, {"A"}},
        {"on the overlap the later button takes it", overlap, overlap, {"B"}},
        {"released outside", onlyA, outside, {}},
        {"pressed outside, released on A", outside, onlyA, {}},
        {"pressed on B, released on A only", overlap, onlyA, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        h.pointerDown(c.down);
        EXPECT_TRUE(clicks.empty()) << "a press alone answers nothing";
        h.pointerUp(c.up);
        // Runs on after the release, so a button that answered more than once would show up as
        // extra entries.
        h.runFrames(2);
        EXPECT_EQ(clicks, c.clicks);
    }
    // A held button shows it.
    h.pointerDown(onlyA);
    // Checked before indexing. Commands stand in draw order, so 0 is A and 1 is B.
    ASSERT_EQ(Gui::commands().size(), 2u);
    EXPECT_TRUE(Gui::commands()[0].held);
    EXPECT_FALSE(Gui::commands()[1].held);
    h.pointerUp(onlyA);
    // No frame is run by hand in between, so the pointer call alone has to bring the command list
    // up to date.
    EXPECT_FALSE(Gui::commands()[0].held);
}

TEST(Gui, TheOffscreenFrameShowsLabelsAndButtonsInTheirRectanglesOverTheCanvas) {
    engine::testing::Harness h;
    sdl::SdlFontMetrics::install();
    // Gives the layout, the rectangles and the pixels read below one scale. The size is global
    // state, so it is reset at the end of the test.
    Screen::setSize(960, 540);
    // A blue canvas image over the whole screen, under the tools' layer.
    Entity* canvas = Entity::create("Canvas");
    Node(canvas).fullScreen();
    canvas->addComponent<ui::Canvas>();
    Node(canvas).child("Blue").fullScreen().add<ui::Image>()->setColor({0, 0, 1, 1});
    ui::GuiStyle red = ui::GuiStyle::button();
    red.background = "Engine/Panel";
    red.backgroundColor = {1, 0, 0, 1};
    ui::GuiStyle big = ui::GuiStyle::label();
    big.fontSize = 40;
    drawer("Tools", [&] {
        // The caption is empty, so no letters can cover the pixel read in the button's middle.
        Gui::button({100, 50, 200, 100}, "", red);
        Gui::label({400, 300, 400, 60}, "WWWWWW", big);
    });
    h.runFrame();
    sdl::OffscreenTarget target;
    // Without a working target the pixel checks below would mean nothing, so the test stops here.
    ASSERT_TRUE(target.ok());
    target.render();
    auto isRed = [&](int x, int y) {
        Color c = target.pixel(x, y);
        return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
    };
    auto isBlue = [&](int x, int y) {
        Color c = target.pixel(x, y);
        return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f;
    };
    // The button covers y 50 to 150. The probes at 170 and 30 lie 20 pixels outside it, so a frame
    // drawn upside down or shifted would fail.
    EXPECT_TRUE(isRed(200, 100)) << "the button's middle (top-left origin)";
    EXPECT_TRUE(isBlue(200, 170)) << "below the button";
    EXPECT_TRUE(isBlue(200, 30)) << "above the button";
    // The label's white letters lie inside its rectangle.
    int white = 0, whiteOutside = 0;
    // The scan goes 20 pixels beyond the label's rectangle above, below and to the left, and 100
    // to the right, so letters spilling over an edge are counted as outside.
    for (int y = 280; y < 380; ++y)
        for (int x = 380; x < 900; ++x) {
            Color c = target.pixel(x, y);
            // Red and green must both be high, which the blue image fails, so only the letters
            // count.
            if (c.r > 0.8f && c.g > 0.8f) {
                const bool inside = x >= 400 && x < 800 && y >= 300 && y < 360;
                (inside ? white : whiteOutside)++;
            }
        }
    // A low floor that shows the letters were drawn at all, without tying the test to exact glyph
    // shapes.
    EXPECT_GT(white, 200);
    EXPECT_EQ(whiteOutside, 0);
    Screen::reset();
}
