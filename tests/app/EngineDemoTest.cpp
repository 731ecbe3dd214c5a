/*
 * Checks the choice between window and headless front end, then the demo scene from drawing to
 * quitting. The scene test drives the harness frame by frame and reads pixels from an offscreen
 * target, so it must render again before it can see a change. The last test goes through
 * runDesktop() instead and judges the run by its exit code, its printed text and the picture it
 * leaves.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/EngineDemo.h"
#include "app/FrontEndSelection.h"
#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Either display variable is enough for a window, the headless flag overrides both, and an empty
// string counts the same as an unset one.
TEST(FrontEndSelection, TheWindowNeedsADisplayAndNoHeadlessFlag) {
    struct Case {
        bool headless;
        const char* display;
        const char* wayland;
        FrontEndKind want;
    };
    const Case cases[] = {
        {false, ":0", nullptr, FrontEndKind::Window},      {false, nullptr, "wayland-0", FrontEndKind::Window},
        {true, ":0", "wayland-0", FrontEndKind::Headless}, {false, nullptr, nullptr, FrontEndKind::Headless},
        {false, "", "", FrontEndKind::Headless},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseFrontEnd(c.headless, c.display, c.wayland), c.want);
}

// Output pixel bounds of an interface entity on the 1920 x 1080 harness screen.
SDL_Rect boundsOf(Entity* e) {
    Vector3 c[4];
    ui::RectTransform::of(e)->getWorldCorners(c);
    // World y grows upwards and pixel rows grow downwards, so the top edge is flipped: a top at y
    // 1000 becomes row 80. Corner 0 is the bottom left, 1 the top left and 2 the top right.
    return {static_cast<int>(c[0].x), static_cast<int>(1080 - c[1].y), static_cast<int>(c[2].x - c[0].x),
            static_cast<int>(c[1].y - c[0].y)};
}

// The harness is a member, so it is up before the constructor body runs. The scene must be
// registered before it is loaded by name, and one frame passes before a test looks for entities.
struct Demo {
    engine::testing::Harness h;
    Demo() {
        sdl::SdlFontMetrics::install();
        EngineDemo::registerScene();
        h.loadScene(EngineDemo::kSceneName);
        h.runFrame();
    }
    Entity* find(const std::string& path) { return World::instance().findByPath(path); }
};

TEST(EngineDemo, RendersEveryTextAndReactsToTheButtonAndTheBackKey) {
    Demo d;
    sdl::OffscreenTarget t;
    t.render();
    for (int i = 0; i < 7; ++i) {
        Entity* e = d.find("Canvas/Panel/Text" + std::to_string(i));
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(e->getComponent<ui::Text>()->text());
        SDL_Rect r = boundsOf(e);
        int ink = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Color c = t.pixel(x, y);
                // The three channels add up to 3 for white, so 1.2 means an average below 0.4.
                if (c.r + c.g + c.b < 1.2f) ++ink;  // dark glyphs on the light panel
            }
        EXPECT_GT(ink, 400);
    }

    Entity* button = d.find("Canvas/Button");
    ASSERT_NE(button, nullptr);
    SDL_Rect b = boundsOf(button);
    // The same point, 20 pixels in from the left edge at half height, is read again after the tap,
    // so the difference comes from how the button is drawn.
    Color before = t.pixel(b.x + 20, b.y + b.h / 2);
    ASSERT_TRUE(d.h.tap("Canvas/Button"));
    d.h.runFrame();
    EXPECT_EQ(d.find("Canvas/Button/Label")->getComponent<ui::Text>()->text(), "Clicked 1");
    t.render();
    Color after = t.pixel(b.x + 20, b.y + b.h / 2);
    // Red and green changes are added: 0.15 in one and 0.1 in the other make 0.25, which passes.
    EXPECT_GT(std::abs(after.g - before.g) + std::abs(after.r - before.r), 0.2f);

    Entity* fish = d.find("Fish");
    ASSERT_NE(fish, nullptr);
    Vector3 p0 = fish->transform()->position();
    d.h.runFrames(30);
    EXPECT_GT(Vector3::distance(p0, fish->transform()->position()), 0.3f);

    // Checked before the key press too, so that the quit request is known to come from the back
    // key.
    EXPECT_FALSE(Application::isQuitRequested());
    d.h.backKey();
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST(EngineDemo, HeadlessRunWritesTheLastFrameAsPng) {
    engine::testing::Harness h;
    auto file = h.dataDir() / "demo.png";
    LaunchOptions opts;
    opts.headless = true;
    opts.demo = true;
    opts.frames = 3;
    opts.screenshot = file.string();
    ::testing::internal::CaptureStdout();
    int code = runDesktop(opts);
    // Ends the capture before the checks, so that their failure messages reach the real output.
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("headless front end"), std::string::npos) << out;
    EXPECT_NE(out.find("stopped after 3 frames"), std::string::npos) << out;
    // Stops the test here if there is no picture, since the decoder below needs the file.
    ASSERT_TRUE(std::filesystem::exists(file));
    engine::PngDecoder png(file);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 1920);
    EXPECT_EQ(png.height(), 1080);
}

}  // namespace
