// Off-screen frames of the SDL software renderer at the 1920 x 1080 design
// resolution, each against an empty SDL software frame (clear and present of
// a surface of the same size) measured alongside:
// - 2,000 world sprites (a quarter of them turned) and 200 canvas texts, and
//   each half alone;
// - a canvas holding fifty windows' worth of widgets: sliced panels, bars and
//   buttons, icons, gauges and texts, about 1,000 images and 550 texts;
// - a screenshot of that canvas written as PNG.
// Art, glyphs and cached pictures are built by a first frame outside the timing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/EmptySdlFrame.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace {
using namespace engine;
using wmbench::EmptySdlFrame;

Entity* makeCanvas() {
    // The SDL font metrics go in before the first text is added, so texts are measured with them
    // from the start.
    sdl::SdlFontMetrics::install();
    Entity* canvas = Entity::create("Canvas");
    canvas->addComponent<ui::Canvas>();
    canvas->addComponent<ui::CanvasScaler>();
    return canvas;
}

void buildSpritesAndTexts(int sprites, int texts) {
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<Camera>()->setOrthographicSize(5.4f);
    const char* art[] = {"Engine/Fish", "Engine/Crab", "Engine/Shell", "Engine/Coin", "Engine/Circle", "Engine/Panel"};
    for (int i = 0; i < sprites; ++i) {
        Entity* e = Entity::create("Sprite");
        e->transform()->setPosition({Random::range(-9.f, 9.f), Random::range(-5.f, 5.f), 0});
        e->transform()->setLocalScale({0.4f, 0.4f, 1});
        // Only even indices are turned, and the art repeats every six, so the turned quarter (500
        // of 2,000) is made of fish, shells and circles.
        if (i % 4 == 0) e->transform()->setLocalEulerAngles({0, 0, Random::range(0.f, 360.f)});
        auto* s = e->addComponent<SpriteRenderer>();
        s->setSprite(art[i % 6]);
        // Six pictures over three sorting orders keep each picture on one order: fish and coin on
        // 0, crab and circle on 1, shell and panel on 2.
        s->setSortingOrder(i % 3);
    }
    // Leaves before the canvas is made, so the sprites-only case carries no canvas cost.
    if (texts == 0) return;
    Entity* canvas = makeCanvas();
    for (int i = 0; i < texts; ++i) {
        // Ten columns, filled row by row from the top left, hence the negated y. The last of 200
        // texts, i = 199, sits at 1710, 1026 and its 180 x 50 box ends at 1890, 1076, just inside
        // the 1920 x 1080 design area.
        float x = static_cast<float>((i % 10) * 190), y = static_cast<float>((i / 10) * 54);
        auto* t = Node(canvas).child("Text").rect({0, 1}, {0, 1}, {0, 1}, {x, -y}, {180, 50}).add<ui::Text>();
        t->setFontSize(22);
        // Latin and Korean strings alternate, and the number makes each one different: i = 3 gives
        // "Gold 111", i = 4 gives "물고기 4".
        t->setText(i % 2 ? "Gold " + std::to_string(i * 37) : "물고기 " + std::to_string(i));
    }
}

// One window of the game's look: a panel with a title bar and a close button,
// a list of six cells (bar, icon, name), a gauge, a cost and the main action:
// 20 images and 11 texts.
void buildWindow(Node parent, int index, float x, float y) {
    const char* icons[] = {"Engine/Fish", "Engine/Crab", "Engine/Shell",
                           "Engine/Coin", "Engine/Gift", "Engine/Octopus"};
    Node win = parent.child("Window" + std::to_string(index)).rect({0, 0}, {0, 0}, {0, 0}, {x, y}, {420, 520});
    // Every fifth window, ten of the fifty, is drawn through a group alpha, so the frame includes
    // blended subtrees as well as plain ones.
    if (index % 5 == 4) win.add<ui::CanvasGroup>()->setAlpha(0.85f);  // a window fading in
    // Returns the image so that a caller can change it further, as the gauge's fill does; an
    // unsliced one keeps its default type.
    auto image = [](Node n, const char* sprite, Color c, bool sliced) {
        auto* img = n.add<ui::Image>();
        img->setSprite(sprite);
        img->setColor(c);
        if (sliced) img->setType(ui::ImageType::Sliced);
        return img;
    };
    auto text = [](Node n, const std::string& s, int size, Color c) {
        auto* t = n.add<ui::Text>();
        t->setFontSize(size);
        t->setColor(c);
        t->setText(s);
        return t;
    };
    const Color ink{0.1f, 0.15f, 0.25f, 1}, white{1, 1, 1, 1}, orange{1, 0.6f, 0.15f, 1};
    // Anchors from {0, 0} to {1, 1} with a zero size stretch the panel over the whole window. A
    // negative size on a stretched axis insets instead: the title's -16 makes it 404 wide in the
    // 420 window.
    image(win.child("Panel").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Engine/Panel", white, true);
    Node title = win.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-16, 64});
    image(title, "Engine/Bar", {0.16f, 0.55f, 0.8f, 1}, true);
    text(title.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, 0}), "Window " + std::to_string(index),
         32, white);
    Node close = win.child("Close").rect({1, 1}, {1, 1}, {1, 1}, {-12, -12}, {56, 56});
    image(close, "Engine/Button", {0.9f, 0.3f, 0.3f, 1}, true);
    image(close.child("Icon").rect({0.5f, 0.5f}, {28, 28}), "Engine/Circle", white, false);
    // Cells are 48 high on a step of 52, which leaves gaps of 4; the last, c = 5, starts 344 below
    // the window's top.
    for (int c = 0; c < 6; ++c) {
        Node cell =
            win.child("Cell" + std::to_string(c)).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -84.f - c * 52.f}, {-32, 48});
        image(cell, "Engine/Bar", c % 2 ? Color{0.86f, 0.93f, 1, 1} : Color{0.93f, 0.97f, 1, 1}, true);
        // The icon list is rotated by the window index, so each window shows all six icons but
        // starts elsewhere: window 7 begins with the crab.
        image(cell.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {40, 40}), icons[(index + c) % 6], white,
              false);
        // Item numbers run on from window to window, so all 300 names differ: window 2, cell 3
        // reads "Item 15  x10".
        text(cell.child("Name").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-70, 0}),
             "Item " + std::to_string(index * 6 + c) + "  x" + std::to_string(c * 3 + 1), 24, ink);
    }
    Node gauge = win.child("Gauge").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-48, 20});
    image(gauge, "Engine/Bar", {0, 0, 0, 0.35f}, true);
    auto* fill = image(gauge.child("Fill").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Engine/Bar",
                       {0.3f, 0.85f, 0.45f, 1}, false);
    fill->setType(ui::ImageType::Filled);
    // Grows with the index from 0.25 to 0.985 at window 49, so no two gauges have the same fill
    // and none is full.
    fill->setFillAmount(0.25f + 0.015f * index);
    image(win.child("Coin").rect({0, 0}, {0, 0}, {0, 0}, {24, 24}, {48, 48}), "Engine/Coin", white, false);
    text(win.child("Cost").rect({0, 0}, {0, 0}, {0, 0}, {80, 24}, {140, 48}), std::to_string(index * 40) + "/2000", 24,
         ink);
    Node action = win.child("Action").rect({1, 0}, {1, 0}, {1, 0}, {-16, 16}, {180, 64});
    image(action, "Engine/Button", orange, true);
    text(action.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Upgrade", 30, white);
    text(win.child("About").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 160}, {-48, 28}), "Catch bigger fish to level up", 20,
         ink);
    text(win.child("Counter").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 130}, {-48, 30}), "Lv." + std::to_string(index % 40),
         22, ink);
}

void buildFiftyWindows() {
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->setBackgroundColor(Color::fromBytes(40, 130, 190));
    Entity* canvas = makeCanvas();
    // The steps of 150 and 130 are far smaller than a 420 x 520 window, so windows overlap
    // heavily, up to three columns by four rows, or twelve deep, at one point. The last one starts
    // at 1350, 520 and ends at 1770, 1040, still within the design area.
    for (int i = 0; i < 50; ++i)
        buildWindow(Node(canvas), i, static_cast<float>((i % 10) * 150), static_cast<float>((i / 10) * 130));
}

void BM_OffscreenFrame(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the target and the empty frame that are
    // made while it is alive.
    engine::testing::Harness h;
    Log::setEnabled(false);
    buildSpritesAndTexts(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // One frame of logic starts the components. The timed part then only calls render(), so the
    // scene stands still and game logic is not in the ratio.
    h.runFrame();
    sdl::OffscreenTarget target;
    EmptySdlFrame empty;
    if (!target.ok() || !empty.ok()) return state.SkipWithError("no SDL software renderer");
    target.render();
    wmbench::measureRatio(
        state, [&] { target.render(); }, [&] { empty.draw(); });
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["texts"] = static_cast<double>(state.range(1));
    Log::setEnabled(true);
}
// The pairs are sprites and texts. {0, 0} leaves just the camera, which shows the fixed cost of a
// frame that the other three cases also include.
BENCHMARK(BM_OffscreenFrame)
    ->Args({0, 0})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Args({2000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CanvasFiftyWindows(benchmark::State& state) {
    engine::testing::Harness h;
    Log::setEnabled(false);
    buildFiftyWindows();
    h.runFrame();
    sdl::OffscreenTarget target;
    EmptySdlFrame empty;
    if (!target.ok() || !empty.ok()) return state.SkipWithError("no SDL software renderer");
    target.render();
    wmbench::measureRatio(
        state, [&] { target.render(); }, [&] { empty.draw(); });
    // These counts come from the renderer after the loop, so they tell what was drawn rather than
    // what was built.
    state.counters["images"] = target.renderer()->stats().images;
    state.counters["texts"] = target.renderer()->stats().texts;
    Log::setEnabled(true);
}
BENCHMARK(BM_CanvasFiftyWindows)->UseManualTime()->Unit(benchmark::kMillisecond);

// A screenshot of the fifty windows: the frame's pixels read and written as PNG.
void BM_ScreenshotPng(benchmark::State& state) {
    engine::testing::Harness h;
    Log::setEnabled(false);
    buildFiftyWindows();
    h.runFrame();
    // Shared because the screen capture is handed the same target as its source.
    auto target = std::make_shared<sdl::OffscreenTarget>();
    EmptySdlFrame empty;
    if (!target->ok() || !empty.ok()) return state.SkipWithError("no SDL software renderer");
    // Drawn once before the timing; the subject below does not call render() itself, and every
    // iteration captures to the same path.
    target->render();
    ScreenCapture::setSource(target);
    const auto file = h.dataDir() / "shot.png";
    wmbench::measureRatio(
        state,
        [&] {
            ScreenCapture::captureScreenshot(file);
            // The flush is inside the timed part, so work the capture has left pending is counted
            // in its own iteration.
            ScreenCapture::flush();
        },
        [&] { empty.draw(); });
    // Takes the target away from the screen capture before the harness and the target go out of
    // scope.
    ScreenCapture::setSource(nullptr);
    Log::setEnabled(true);
}
BENCHMARK(BM_ScreenshotPng)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
