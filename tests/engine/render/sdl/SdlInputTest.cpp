/*
 * Builds SDL events by hand, passes them through SdlEventMapper and checks what the UI and
 * Application report once a frame has run. The WindowInput fixture holds the scene and the click
 * count, and its feed() delivers a batch of events before running one frame, so how events are
 * split between calls decides which frame sees them. Input, Screen and Application state is read
 * through static calls, not from the fixture. The pixel-scaling test calls the mapper directly,
 * and the last test drives a real WindowFrontEnd through SDL's own queue.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/SdlEventMapper.h"
#include "engine/platform/WindowFrontEnd.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UINode.h"

using namespace engine;

namespace {

// Motion and button events live in different members of the SDL_Event union, so the type picks
// which one is filled. For motion the button argument is ignored.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}
SDL_Event key(SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
SDL_Event window(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
}

// A 1280 x 720 window over the 1920 x 1080 design canvas, with a button
// whose canvas rect is x 760..1160, y 440..640 (window 507..773, 293..427).
struct WindowInput {
    // Declared first, so the harness exists before the constructor body creates entities and is
    // destroyed after the mapper.
    engine::testing::Harness h;
    platform::SdlEventMapper mapper;
    int clicks = 0;
    WindowInput() {
        Screen::setSize(1280, 720);
        mapper.setWindowSize(1280, 720, 1280, 720);
        Entity* canvas = Entity::create("Canvas");
        canvas->addComponent<ui::Canvas>();
        canvas->addComponent<ui::CanvasScaler>();
        Node b = Node(canvas).child("Button").rect({0, 0}, {0, 0}, {0, 0}, {760, 440}, {400, 200});
        b.add<ui::Image>();
        // The handler captures this, so the fixture must stay at one address while the button can
        // still be clicked.
        b.add<ui::Button>()->onClick([this] { ++clicks; });
        h.runFrame();
    }
    // All events in one call share a single frame. Use separate calls when a frame must pass
    // between them.
    void feed(std::vector<SDL_Event> events) {
        for (auto& e : events) mapper.handle(e);
        h.runFrame();
    }
};

TEST(SdlInput, MousePressAndReleaseOverAButtonClickItThroughTheCanvas) {
    struct Case {
        const char* name;
        SDL_Point down, up;
        Uint32 which;
        Uint8 button;
        int clicks;
    };
    // Points are window pixels. The second case stays on the button but travels 260 across and 128
    // down, so it counts as a drag; the first moves only 5 and 2 and still clicks.
    const Case cases[] = {
        {"press and release on it", {640, 360}, {645, 362}, 0, SDL_BUTTON_LEFT, 1},
        {"near its window edges", {510, 296}, {770, 424}, 0, SDL_BUTTON_LEFT, 0},  // moved past the drag threshold
        {"just inside a corner", {510, 296}, {511, 297}, 0, SDL_BUTTON_LEFT, 1},
        {"beside it", {480, 360}, {480, 360}, 0, SDL_BUTTON_LEFT, 0},
        {"above it (window y grows down)", {640, 280}, {640, 280}, 0, SDL_BUTTON_LEFT, 0},
        {"released off it", {640, 360}, {100, 100}, 0, SDL_BUTTON_LEFT, 0},
        {"right button", {640, 360}, {640, 360}, 0, SDL_BUTTON_RIGHT, 0},
        {"mouse copies of touches", {640, 360}, {640, 360}, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowInput w;
        // The press gets a frame to itself, then the move and release arrive together in the next.
        w.feed({mouse(SDL_MOUSEBUTTONDOWN, c.down.x, c.down.y, c.which, c.button)});
        w.feed({mouse(SDL_MOUSEMOTION, c.up.x, c.up.y, c.which),
                mouse(SDL_MOUSEBUTTONUP, c.up.x, c.up.y, c.which, c.button)});
        EXPECT_EQ(w.clicks, c.clicks);
    }
}

TEST(SdlInput, HighDensityWindowsScaleWindowPointsToPixels) {
    engine::testing::Harness h;
    platform::SdlEventMapper m;
    // The first pair is the size in window points, the second in pixels, here a factor of 2. Point
    // (320, 90) becomes pixel (640, 180), and flipping y to grow upwards gives 720 - 180 = 540.
    m.setWindowSize(640, 360, 1280, 720);
    Vector2 p = m.toScreen(320, 90);
    EXPECT_FLOAT_EQ(p.x, 640);
    EXPECT_FLOAT_EQ(p.y, 720 - 180);
}

TEST(SdlInput, TheFirstFingerIsThePointer) {
    WindowInput w;
    // Normalised window coordinates: the button's centre is at (0.5, 0.5).
    w.feed({finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8)});
    EXPECT_TRUE(ui::Input::isPointerDown());
    w.feed({finger(SDL_FINGERUP, 0.1f, 0.1f, 8)});  // the second finger lifting changes nothing
    EXPECT_TRUE(ui::Input::isPointerDown());
    w.feed({finger(SDL_FINGERUP, 0.5f, 0.5f, 7)});
    EXPECT_FALSE(ui::Input::isPointerDown());
    EXPECT_EQ(w.clicks, 1);
    // World touches: the pointer state follows a finger away from any interface.
    w.feed({finger(SDL_FINGERDOWN, 0.1f, 0.9f, 9)});
    EXPECT_TRUE(ui::Input::isPointerDown());
    EXPECT_NEAR(ui::Input::pointerPosition().x, 128, 0.01);
    EXPECT_NEAR(ui::Input::pointerPosition().y, 72, 0.01);
    EXPECT_EQ(ui::Input::raycast(ui::Input::pointerPosition()), nullptr);
}

TEST(SdlInput, EscapeReachesTheBackKeyHandlerOncePerPress) {
    WindowInput w;
    int backs = 0;
    ui::Input::backKeyPressed().subscribe([&] { ++backs; });
    w.feed({key(SDLK_ESCAPE)});
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(ui::Input::backKeyDown());
    w.feed({key(SDLK_ESCAPE, 1), key(SDLK_SPACE)});  // auto-repeat and other keys are not the back key
    EXPECT_EQ(backs, 1);
    // The down state lasts for the frame of the press: this second feed brought no fresh press, so
    // it has cleared.
    EXPECT_FALSE(ui::Input::backKeyDown());
    w.feed({key(SDLK_AC_BACK)});
    EXPECT_EQ(backs, 2);
}

TEST(SdlInput, TypedTextTheEraseKeyAndReturnReachTheFocusedField) {
    WindowInput w;
    Node n = Node(World::instance().findByPath("Canvas")).child("Field").rect({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 100});
    n.add<ui::Image>();
    auto* field = n.add<ui::InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    field->activate();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "42x");
    // Order matters within the batch: the text makes "42x", then backspace removes the x.
    w.feed({text, key(SDLK_BACKSPACE)});
    EXPECT_EQ(field->text(), "42");
    EXPECT_TRUE(ended.empty());
    w.feed({key(SDLK_RETURN)});
    EXPECT_EQ(ended, std::vector<std::string>{"42"});
    EXPECT_FALSE(field->isFocused());
}

TEST(SdlInput, FocusIsPauseAndResumeAndClosingQuits) {
    WindowInput w;
    std::vector<bool> pauses;
    Application::pauseChanged().subscribe([&](bool p) { pauses.push_back(p); });
    w.feed({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    w.feed({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(Application::isPaused());
    // Losing focus and minimising both arrived, yet subscribers heard a single true, because only
    // changes are reported.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::isQuitRequested());
    w.feed({window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(Application::isQuitRequested());
}

// The window front end on SDL's dummy video driver (no display needed).
TEST(WindowFrontEnd, OpensDrawsPacesAndQuitsOnTheDummyDriver) {
    engine::testing::Harness h;
    // The final 0 keeps a driver already set in the environment. This must come before open(), as
    // SDL reads the variable when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto fe = platform::WindowFrontEnd::open("test");
    if (!fe) GTEST_SKIP() << "no SDL video driver here";
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(fe->isHeadless());
    h.runFrame();
    float dt = fe->endFrame();
    h.runFrame();
    // Overwrites the first result, so the limits below apply to a frame that follows a completed
    // one. The lower limit is 16.7 ms less 1 ms of tolerance.
    dt = fe->endFrame();
    EXPECT_GE(dt, 1.0f / 60.0f - 1e-3f);  // paced: a frame never ends early
    EXPECT_LE(dt, 0.1f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, and pollEvents() then takes it from there.
    SDL_PushEvent(&quit);
    fe->pollEvents();
    h.runFrame();
    EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
