#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtWarm.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SizedArtCache.h"
#include "engine/render/sdl/SurfaceOps.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

using namespace engine;

namespace {

struct Px {
    int r, g, b;
};
Px px(const sdl::OffscreenTarget& t, int x, int y) {
    Color c = t.pixel(x, y);
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}
// The whole output, row after row, as packed pixels.
std::vector<uint32_t> pixels(const sdl::OffscreenTarget& t) {
    std::vector<uint32_t> out;
    for (int y = 0; y < t.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t.surface()->pixels) +
                                                            y * t.surface()->pitch);
        out.insert(out.end(), row, row + t.width());
    }
    return out;
}
bool near(Px a, Px b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string str(Px p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

// Pixels in [x0, x1) x [y0, y1) (top-left origin) that differ from a colour.
int countDiffering(const sdl::OffscreenTarget& t, int x0, int y0, int x1, int y1, Px bg, bool inside = true) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (in == inside && !near(px(t, x, y), bg, 8)) ++n;
        }
    return n;
}

// A root canvas on the 1920 x 1080 test screen (canvas units are pixels).
struct CanvasScene {
    engine::testing::Harness h;
    Entity* canvas;
    CanvasScene() {
        sdl::SdlFontMetrics::install();
        canvas = Entity::create("Canvas");
        canvas->addComponent<ui::Canvas>();
    }
    // A child rectangle by its lower-left corner in canvas units (origin bottom-left).
    Node rect(Node parent, const std::string& name, float x, float y, float w, float h) {
        return parent.child(name).rect({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    }
    ui::Image* image(Node parent, const std::string& name, float x, float y, float w, float h, Color c) {
        auto* img = rect(parent, name, x, y, w, h).add<ui::Image>();
        img->setColor(c);
        return img;
    }
};

const Px kBlack{0, 0, 0};

TEST(OffscreenRender, ImageFillsItsRectAndNothingElse) {
    CanvasScene s;
    s.image(Node(s.canvas), "Red", 100, 200, 300, 150, {1, 0, 0, 1});
    s.h.runFrame();
    sdl::OffscreenTarget t;
    ASSERT_TRUE(t.ok());
    t.render();
    ASSERT_EQ(t.width(), 1920);
    // Canvas (100..400, 200..350) from the bottom is rows 730..880 from the top.
    struct Probe {
        int x, y;
        Px want;
    };
    const Probe probes[] = {{250, 805, {255, 0, 0}}, {101, 731, {255, 0, 0}}, {398, 878, {255, 0, 0}},
                            {98, 805, kBlack},       {402, 805, kBlack},      {250, 728, kBlack},
                            {250, 882, kBlack},      {5, 5, kBlack}};
    for (auto& p : probes)
        EXPECT_TRUE(near(px(t, p.x, p.y), p.want)) << p.x << "," << p.y << ": " << str(px(t, p.x, p.y));
    EXPECT_EQ(countDiffering(t, 100, 730, 400, 880, kBlack, false), 0);
}

TEST(OffscreenRender, ClearColourComesFromTheMainCameraAndTheScalerMapsTheDesignResolution) {
    CanvasScene s;
    Screen::setSize(1280, 720);
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->setBackgroundColor(Color::fromBytes(20, 40, 60));
    s.canvas->addComponent<ui::CanvasScaler>();  // 1920 x 1080 reference
    // The right half of the design screen, top quarter.
    s.image(Node(s.canvas), "Band", 960, 810, 960, 270, {0, 0, 1, 1});
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    ASSERT_EQ(t.width(), 1280);
    ASSERT_EQ(t.height(), 720);
    EXPECT_TRUE(near(px(t, 1000, 60), {0, 0, 255})) << str(px(t, 1000, 60));
    EXPECT_TRUE(near(px(t, 1279, 0), {0, 0, 255}));
    EXPECT_TRUE(near(px(t, 636, 60), {20, 40, 60})) << str(px(t, 636, 60));
    EXPECT_TRUE(near(px(t, 1000, 184), {20, 40, 60})) << str(px(t, 1000, 184));
}

TEST(OffscreenRender, ATargetFollowingTheScreenDrawsEachNewSizeWhole) {
    // The target's pixels are remade at each new screen size: every frame must land in the current ones.
    CanvasScene s;
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->setBackgroundColor(Color::fromBytes(20, 40, 60));
    s.canvas->addComponent<ui::CanvasScaler>();
    s.image(Node(s.canvas), "Band", 960, 810, 960, 270, {0, 0, 1, 1});  // design top right quarter
    sdl::OffscreenTarget t;
    const struct {
        int w, h;
    } sizes[] = {{1920, 1080}, {1280, 720}, {2560, 1440}, {640, 360}, {1920, 1080}};
    for (auto [w, h] : sizes) {
        Screen::setSize(w, h);
        s.h.runFrame();
        t.render();
        ASSERT_EQ(t.width(), w);
        ASSERT_EQ(t.height(), h);
        EXPECT_TRUE(near(px(t, w - 1, 0), {0, 0, 255})) << w << "x" << h;
        EXPECT_TRUE(near(px(t, w / 2 + w / 8, h / 8), {0, 0, 255})) << w << "x" << h;
        EXPECT_TRUE(near(px(t, w - 1, h - 1), {20, 40, 60})) << w << "x" << h;
        EXPECT_TRUE(near(px(t, 0, 0), {20, 40, 60})) << w << "x" << h;
    }
}

TEST(OffscreenRender, CanvasGroupAlphaBlendsAndMultipliesDownTheTree) {
    CanvasScene s;
    Node half = s.rect(Node(s.canvas), "Half", 0, 0, 1920, 1080);
    half.add<ui::CanvasGroup>()->setAlpha(0.5f);
    s.image(half, "White", 100, 100, 200, 200, Color::white());
    Node quarter = s.rect(half, "Quarter", 0, 0, 1920, 1080);
    quarter.add<ui::CanvasGroup>()->setAlpha(0.5f);
    s.image(quarter, "White2", 500, 100, 200, 200, Color::white());
    s.image(Node(s.canvas), "Opaque", 900, 100, 200, 200, Color::white());
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 200, 880), {128, 128, 128}, 3)) << str(px(t, 200, 880));
    EXPECT_TRUE(near(px(t, 600, 880), {64, 64, 64}, 3)) << str(px(t, 600, 880));
    EXPECT_TRUE(near(px(t, 1000, 880), {255, 255, 255}, 1)) << str(px(t, 1000, 880));
}

TEST(OffscreenRender, TextsInEveryScriptDrawInsideTheirRectOnly) {
    struct Case {
        const char* font;
        const char* text;
    };
    const Case cases[] = {
        {"Font/Default", "Wavemoor: fish"},
        {"Font/SpoqaHanSansKR-Regular", "물고기를 낚아 보세요"},
        {"Font/SpoqaHanSansJP-Thin", "魚を釣りましょう"},
        {"Font/NotoSansCJKsc-Regular", "我们去钓鱼吧"},
        {"Font/NotoSansThai-Regular", "ไปตกปลากัน"},
        {"Font/NotoSansDevanagari-Regular", "मछली पकड़ें"},
        {"Font/SpoqaHanSansKR-Regular", "Tiếng Việt Русский"},  // fallback faces inside a KR font
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CanvasScene s;
        auto* text = s.rect(Node(s.canvas), "Text", 300, 400, 900, 120).add<ui::Text>();
        text->setFont(c.font);
        text->setFontSize(48);
        text->setAlignment(ui::TextAnchor::MiddleCenter);
        text->setText(c.text);
        s.h.runFrame();
        sdl::OffscreenTarget t;
        t.render();
        // Rect rows from the top: 1080 - 520 .. 1080 - 400.
        EXPECT_GT(countDiffering(t, 300, 560, 1200, 680, kBlack, true), 300);
        EXPECT_EQ(countDiffering(t, 300, 560, 1200, 680, kBlack, false), 0);
    }
}

TEST(OffscreenRender, RichTextColoursItsRuns) {
    CanvasScene s;
    auto* text = s.rect(Node(s.canvas), "Text", 100, 400, 1200, 120).add<ui::Text>();
    text->setFontSize(60);
    text->setText("<color=#FF0000>RRRR</color><color=#00FF00>GGGG</color>");
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    int red = 0, green = 0, redRight = 0;
    float mid = 100 + text->layout("<color=#FF0000>RRRR</color>", -1)[0].width;
    for (int y = 560; y < 680; ++y)
        for (int x = 100; x < 1300; ++x) {
            Px p = px(t, x, y);
            if (p.r > 200 && p.g < 60) {
                ++red;
                if (x > mid + 2) ++redRight;
            }
            if (p.g > 200 && p.r < 60) ++green;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
    EXPECT_EQ(redRight, 0);
}

TEST(OffscreenRender, RectMaskClipsAScrolledListToItsViewport) {
    CanvasScene s;
    Node viewport = s.rect(Node(s.canvas), "Viewport", 400, 300, 400, 300);
    viewport.add<ui::RectMask2D>();
    // Content taller and wider than the viewport, scrolled so it overhangs every side.
    Node content = s.rect(viewport, "Content", -100, -200, 600, 900);
    s.image(content, "Item", 0, 0, 600, 900, {0, 1, 0, 1});
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    // Viewport rows from the top: 1080 - 600 .. 1080 - 300.
    EXPECT_TRUE(near(px(t, 600, 630), {0, 255, 0}));
    EXPECT_TRUE(near(px(t, 401, 481), {0, 255, 0}));
    EXPECT_EQ(countDiffering(t, 400, 480, 800, 780, kBlack, false), 0);
    EXPECT_EQ(countDiffering(t, 400, 480, 800, 780, {0, 255, 0}, true), 0);
}

TEST(OffscreenRender, LaterSiblingsAndHigherCanvasOrdersDrawOnTop) {
    CanvasScene s;
    s.image(Node(s.canvas), "Under", 100, 100, 200, 200, {1, 0, 0, 1});
    s.image(Node(s.canvas), "Over", 200, 100, 200, 200, {0, 0, 1, 1});
    Entity* front = Entity::create("Front");  // created after, but a higher order goes first... on top
    auto* fc = front->addComponent<ui::Canvas>();
    fc->setSortingOrder(5);
    Entity* back = Entity::create("Back");
    back->addComponent<ui::Canvas>()->setSortingOrder(-5);
    s.image(Node(back), "Hidden", 600, 100, 200, 200, {1, 0, 0, 1});
    s.image(Node(front), "Shown", 600, 100, 200, 200, {0, 1, 0, 1});
    s.image(Node(s.canvas), "Middle", 600, 100, 200, 200, {0, 0, 1, 1});
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 250, 880), {0, 0, 255}));
    EXPECT_TRUE(near(px(t, 150, 880), {255, 0, 0}));
    EXPECT_TRUE(near(px(t, 700, 880), {0, 255, 0})) << str(px(t, 700, 880));
}

TEST(OffscreenRender, FilledImageDrawsItsFillAmount) {
    CanvasScene s;
    auto* h = s.image(Node(s.canvas), "H", 100, 100, 400, 100, {1, 1, 0, 1});
    h->setType(ui::ImageType::Filled);
    h->setFillAmount(0.25f);
    auto* v = s.image(Node(s.canvas), "V", 700, 100, 100, 400, {0, 1, 1, 1});
    v->setType(ui::ImageType::Filled);
    v->setFillMethod(ui::FillMethod::Vertical);
    v->setFillAmount(0.5f);
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 150, 930), {255, 255, 0}));
    EXPECT_TRUE(near(px(t, 250, 930), kBlack));  // past a quarter of 400
    EXPECT_TRUE(near(px(t, 750, 950), {0, 255, 255}));  // lower half
    EXPECT_TRUE(near(px(t, 750, 700), kBlack));  // upper half
}

TEST(OffscreenRender, ArtTableSpritesEmojiInColourAndUnknownNamesAsPlaceholderLoggedOnce) {
    CanvasScene s;
    engine::testing::LogCapture logs;
    auto* fish = s.image(Node(s.canvas), "Fish", 100, 100, 256, 256, Color::white());
    fish->setSprite("Engine/Fish");
    auto* missing = s.image(Node(s.canvas), "Missing", 600, 100, 256, 256, Color::white());
    missing->setSprite("No/Such/Sprite");
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    t.render();
    int colourful = 0;
    for (int y = 724; y < 980; ++y)
        for (int x = 100; x < 356; ++x) {
            Px p = px(t, x, y);
            if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++colourful;
        }
    EXPECT_GT(colourful, 2000);
    int magenta = 0, black = 0;
    for (int y = 724; y < 980; ++y)
        for (int x = 600; x < 856; ++x) {
            Px p = px(t, x, y);
            if (near(p, {255, 0, 255}, 10)) ++magenta;
            if (near(p, kBlack, 10)) ++black;
        }
    EXPECT_GT(magenta, 20000);
    EXPECT_GT(black, 20000);
    EXPECT_EQ(logs.count("No/Such/Sprite"), 1u);
}

TEST(OffscreenRender, UnchangedTextIsNotRasterisedAgain) {
    CanvasScene s;
    auto* text = s.rect(Node(s.canvas), "Text", 100, 100, 1600, 200).add<ui::Text>();
    text->setFontSize(40);
    text->setText("Stays the same 같은 글");
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    uint64_t first = t.renderer()->textCache().rasterCount();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 5; ++i) {
        s.h.runFrame();
        t.render();
    }
    EXPECT_EQ(t.renderer()->textCache().rasterCount(), first);
    text->setText("Now it changed");
    s.h.runFrame();
    t.render();
    EXPECT_GT(t.renderer()->textCache().rasterCount(), first);
}

// The software renderer draws art from pictures cached at their drawn size and
// colour: a change of colour, size or sprite must show in the next frame.
TEST(OffscreenRender, CachedArtFollowsChangesOfColourSizeAndSprite) {
    CanvasScene s;
    auto* img = s.image(Node(s.canvas), "Panel", 100, 100, 300, 200, {1, 0, 0, 1});
    img->setSprite("Engine/Panel");
    auto* text = s.rect(Node(s.canvas), "Text", 1000, 100, 600, 100).add<ui::Text>();
    text->setFontSize(60);
    text->setColor({1, 0, 0, 1});
    text->setText("HHHH");
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    ASSERT_TRUE(t.renderer()->direct());
    auto inkOf = [&](auto pred) {
        int n = 0;
        for (int y = 880; y < 980; ++y)
            for (int x = 1000; x < 1600; ++x) n += pred(px(t, x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(near(px(t, 250, 880), {255, 0, 0})) << str(px(t, 250, 880));
    EXPECT_GT(inkOf([](Px p) { return p.r > 200 && p.g < 60; }), 500);

    img->setColor({0, 0, 1, 1});
    text->setColor({0, 1, 0, 1});
    s.h.runFrame();
    t.render();
    EXPECT_TRUE(near(px(t, 250, 880), {0, 0, 255})) << str(px(t, 250, 880));
    EXPECT_EQ(inkOf([](Px p) { return p.r > 60; }), 0);
    EXPECT_GT(inkOf([](Px p) { return p.g > 200 && p.r < 60; }), 500);

    // Larger: the new rect is filled to its edges; smaller again: nothing of the larger one stays.
    ui::RectTransform::of(img->entity())->setSizeDelta({600, 400});
    s.h.runFrame();
    t.render();
    EXPECT_TRUE(near(px(t, 650, 700), {0, 0, 255})) << str(px(t, 650, 700));  // was outside
    EXPECT_TRUE(near(px(t, 400, 590), {0, 0, 255})) << str(px(t, 400, 590));  // just under the new top edge
    // Outside the panel there is nothing but the text.
    EXPECT_EQ(countDiffering(t, 100, 580, 700, 980, kBlack, false),
              countDiffering(t, 1000, 0, 1920, 1080, kBlack, true));
    ui::RectTransform::of(img->entity())->setSizeDelta({100, 100});
    img->setSprite("Engine/Circle");
    s.h.runFrame();
    t.render();
    EXPECT_TRUE(near(px(t, 650, 700), kBlack)) << str(px(t, 650, 700));
    EXPECT_TRUE(near(px(t, 150, 930), {0, 0, 255}));  // the circle's centre
    EXPECT_TRUE(near(px(t, 103, 977), kBlack)) << str(px(t, 103, 977));  // outside the circle, inside its square
}

// A sliced bar whose borders meet in the middle (a 32-pixel-high bar with
// 16-pixel borders) still fills its middle when it is drawn taller.
TEST(OffscreenRender, SlicedBarFillsBetweenBordersThatMeet) {
    CanvasScene s;
    auto* bar = s.image(Node(s.canvas), "Bar", 100, 100, 800, 120, {0, 1, 0, 1});
    bar->setSprite("Engine/Bar");
    bar->setType(ui::ImageType::Sliced);
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    // Rows 860..980 from the top; every row of the middle column is green.
    int gaps = 0;
    for (int y = 862; y < 978; ++y) gaps += near(px(t, 500, y), {0, 255, 0}, 3) ? 0 : 1;
    EXPECT_EQ(gaps, 0);
    // The rounded corners stay rounded: the very corner is background.
    EXPECT_TRUE(near(px(t, 101, 861), kBlack)) << str(px(t, 101, 861));
    EXPECT_TRUE(near(px(t, 130, 870), {0, 255, 0}, 3)) << str(px(t, 130, 870));
}

// A frame large enough to be drawn by several threads, band by band, comes
// out the same as one drawn on the calling thread alone.
TEST(OffscreenRender, AFrameDrawnByWorkerThreadsMatchesOneDrawnAlone) {
    CanvasScene s;
    const char* sprites[] = {"Engine/Panel", "Engine/Button", "Engine/Bar", "Engine/Circle"};
    for (int i = 0; i < 40; ++i) {
        const float alpha = i % 3 == 0 ? 0.6f : 1.f;
        auto* img = s.image(Node(s.canvas), "Panel" + std::to_string(i), float(i * 41 % 1500), float(i * 67 % 700), 400,
                            380, {0.3f + 0.017f * i, 0.9f - 0.02f * i, 0.5f, alpha});
        img->setSprite(sprites[i % 4]);
        img->setType(ui::ImageType::Sliced);
    }
    // Turned pictures among them, whose turns the workers share out in bands of rows too.
    for (int i = 0; i < 6; ++i) {
        auto* img = s.image(Node(s.canvas), "Turned" + std::to_string(i), float(150 + i * 280), float(200 + i * 90),
                            260, 200, {1, 0.8f - 0.1f * i, 0.4f, 0.9f});
        img->setSprite(sprites[i % 4]);
        img->entity()->transform()->setLocalEulerAngles({0, 0, 17.f + 29.f * i});
    }
    s.h.runFrame();
    auto draw = [](int workers) {
        sdl::OffscreenTarget t;
        t.renderer()->setDrawWorkers(workers);
        t.render();
        return pixels(t);
    };
    const auto alone = draw(0), shared = draw(3);
    ASSERT_EQ(alone.size(), shared.size());
    size_t differ = 0, painted = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        differ += alone[i] != shared[i];
        painted += (alone[i] & 0x00FFFFFF) != 0;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(painted, alone.size() / 2);  // the panels really cover the frame
}

// Cached art and SDL's own shapes (lines, plain rectangles) are drawn by two
// queues; the drawing order must survive their interleaving.
TEST(OffscreenRender, CachedArtAndShapesKeepTheirDrawingOrder) {
    CanvasScene s;
    s.image(Node(s.canvas), "ArtUnder", 100, 100, 300, 300, {1, 0, 0, 1})->setSprite("Engine/Panel");
    s.image(Node(s.canvas), "FillMiddle", 200, 200, 300, 300, {0, 1, 0, 1});
    s.image(Node(s.canvas), "ArtOver", 300, 300, 300, 300, {0, 0, 1, 1})->setSprite("Engine/Panel");
    s.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 150, 930), {255, 0, 0})) << str(px(t, 150, 930));
    EXPECT_TRUE(near(px(t, 250, 830), {0, 255, 0})) << str(px(t, 250, 830));  // the fill over the first art
    EXPECT_TRUE(near(px(t, 450, 680), {0, 0, 255})) << str(px(t, 450, 680));  // the last art over the fill
}

// --- the world through the camera ------------------------------------------

struct WorldScene {
    engine::testing::Harness h;
    std::shared_ptr<Texture2D> tex = std::make_shared<Texture2D>(100, 100);
    WorldScene() {
        Entity* cam = Entity::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        cam->addComponent<Camera>()->setOrthographicSize(5.4f);  // 100 pixels a unit on 1080 rows
        cam->getComponent<Camera>()->setBackgroundColor(Color::black());
        std::vector<Color> white(100 * 100, Color::white());
        tex->setPixels(white);
        tex->apply();
    }
    SpriteRenderer* sprite(const std::string& name, Vector3 pos, Color c, int order = 0) {
        Entity* e = Entity::create(name);
        e->transform()->setPosition(pos);
        auto* s = e->addComponent<SpriteRenderer>();
        s->setSprite(Sprite::create(tex, {0, 0, 100, 100}, {0.5f, 0.5f}));
        s->setColor(c);
        s->setSortingOrder(order);
        return s;
    }
};

TEST(OffscreenRender, WorldSpritesFollowPositionScaleRotationColourAndSorting) {
    WorldScene w;
    w.sprite("Plain", {2, 1, 0}, {1, 0, 0, 1});  // 1160, 440
    w.sprite("Big", {-4, -2, 0}, {0, 1, 0, 1})->transform()->setLocalScale({2, 2, 1});  // 560, 740: 200 px
    w.sprite("Turned", {-4, 2.5f, 0}, {0, 0, 1, 1})->transform()->setLocalEulerAngles({0, 0, 45});
    w.sprite("Top", {6, 0, 0}, {1, 1, 1, 1}, 5);  // made first, drawn last
    w.sprite("Bottom", {6.3f, 0, 0}, {1, 0, 1, 1}, -5);
    w.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 1160, 440), {255, 0, 0}));
    EXPECT_TRUE(near(px(t, 1108, 440), kBlack));
    EXPECT_TRUE(near(px(t, 560 + 95, 740 + 95), {0, 255, 0}));
    EXPECT_TRUE(near(px(t, 560 + 105, 740), kBlack));
    // Turned 45 degrees: the corner of the upright square is empty, the diagonal reaches further.
    EXPECT_TRUE(near(px(t, 560 + 46, 290 - 46), kBlack)) << str(px(t, 606, 244));
    EXPECT_TRUE(near(px(t, 560 + 66, 290), {0, 0, 255}, 4)) << str(px(t, 626, 290));
    EXPECT_TRUE(near(px(t, 1560 + 20, 540), {255, 255, 255}));  // overlap: the higher order
    EXPECT_TRUE(near(px(t, 1625, 540), {255, 0, 255}));  // only the lower one reaches here
}

// A sprite thirty screens wide (a strip along a whole sea) draws exactly the columns of its whole picture
// that fall on the output, wherever the camera is, without that whole picture being built.
TEST(OffscreenRender, ASpriteFarWiderThanTheOutputDrawsItsWholePicturesColumns) {
    WorldScene w;
    std::vector<Color> pattern(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            pattern[static_cast<size_t>(y * 100 + x)] = Color(x / 99.f, y / 99.f, (x * y % 97) / 96.f, 1);
    w.tex->setPixels(pattern);
    w.tex->apply();
    w.sprite("Strip", {0, 0, 0}, {1, 1, 1, 1})->transform()->setLocalScale({300, 1, 1});  // 30,000 x 100 pixels
    sdl::SizedArtKey key;
    key.sw = key.sh = 100;
    key.w = 30000;
    key.h = 100;
    // The texture as the renderer uploads it: rows from the top, bytes rounded.
    SDL_Surface* source = sdl::newArgbSurface(100, 100);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const Color& c = pattern[static_cast<size_t>((99 - y) * 100 + x)];
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(source->pixels) + y * source->pitch)[x] =
                sdl::packArgb(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    SDL_Surface* whole = sdl::SizedArtCache::build(key, source);
    SDL_FreeSurface(source);
    ASSERT_NE(whole, nullptr);
    sdl::OffscreenTarget t;
    for (float camX : {0.f, 7.f, -123.45f}) {
        SCOPED_TRACE(camX);
        Camera::main()->transform()->setPosition({camX, 0, -10});
        w.h.runFrame();
        t.render();
        ASSERT_TRUE(t.renderer()->direct());
        const long left = std::lround(960.f - 15000.f - camX * 100.f);  // the picture's first column on the output
        int differ = 0;
        for (int y = 490; y < 590; ++y) {
            const auto* out = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t.surface()->pixels) +
                                                                y * t.surface()->pitch);
            const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(whole->pixels) +
                                                               (y - 490) * whole->pitch);
            for (int x = 0; x < 1920; ++x) differ += (out[x] & 0xFFFFFF) != (in[x - left] & 0xFFFFFF);
        }
        EXPECT_EQ(differ, 0);
        // Only the tiles that reach the output were built: a few screens' worth, not the 12 MB picture.
        EXPECT_LT(t.renderer()->sizedArt().bytes(), size_t{4} * 1024 * 100 * 4 * 3);
    }
    SDL_FreeSurface(whole);
}

TEST(OffscreenRender, TurnedSpritesFollowTheirAngleFrameByFrame) {
    WorldScene w;
    auto* s = w.sprite("Turned", {0, 0, 0}, {1, 1, 1, 1});
    w.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    // Upright: the square's corner region is lit, 60 pixels out along the diagonal is not.
    EXPECT_TRUE(near(px(t, 960 + 45, 540 - 45), {255, 255, 255})) << str(px(t, 1005, 495));
    EXPECT_TRUE(near(px(t, 960 + 65, 540), kBlack)) << str(px(t, 1025, 540));
    for (float angle : {30.f, 45.f, 90.f, 200.f}) {
        SCOPED_TRACE(angle);
        s->transform()->setLocalEulerAngles({0, 0, angle});
        w.h.runFrame();
        t.render();
        // Points of the turned square: its centre, a point near each turned corner, points just outside.
        const float a = angle * 3.14159265f / 180.f, c = std::cos(a), sn = std::sin(a);
        auto at = [&](float lx, float ly) {  // a local point (y up) to output pixels (y down)
            return std::pair<int, int>{static_cast<int>(std::lround(960 + lx * c - ly * sn)),
                                       static_cast<int>(std::lround(540 - (lx * sn + ly * c)))};
        };
        for (auto [lx, ly] : {std::pair{0.f, 0.f}, {44.f, 44.f}, {-44.f, 44.f}, {44.f, -44.f}, {-44.f, -44.f}}) {
            auto [x, y] = at(lx, ly);
            EXPECT_TRUE(near(px(t, x, y), {255, 255, 255}, 6)) << x << "," << y << ": " << str(px(t, x, y));
        }
        for (auto [lx, ly] : {std::pair{0.f, 54.f}, {54.f, 0.f}, {0.f, -54.f}, {-54.f, 0.f}}) {
            auto [x, y] = at(lx, ly);
            EXPECT_TRUE(near(px(t, x, y), kBlack, 6)) << x << "," << y << ": " << str(px(t, x, y));
        }
    }
}

TEST(OffscreenRender, ATextureSpriteShowsItsPixelsAfterEveryApply) {
    WorldScene w;
    w.sprite("Shot", {0, 0, 0}, {1, 1, 1, 1});
    w.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 960, 540), {255, 255, 255}));
    w.tex->setPixels(std::vector<Color>(100 * 100, Color{1, 0.5f, 0, 1}));
    w.tex->apply();
    w.h.runFrame();
    t.render();
    EXPECT_TRUE(near(px(t, 960, 540), {255, 128, 0})) << str(px(t, 960, 540));
}

// Warming builds the world's art as the camera frames it, without drawing; the frame after it builds
// nothing more and comes out byte for byte as a frame drawn without the warm.
TEST(OffscreenRender, AWarmedWorldFrameFindsItsArtBuiltAndDrawsTheSamePixels) {
    WorldScene w;
    std::vector<Color> pattern(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            pattern[static_cast<size_t>(y * 100 + x)] = Color(x / 99.f, y / 99.f, 0.5f, (x + y) % 7 ? 1.f : 0.4f);
    w.tex->setPixels(pattern);
    w.tex->apply();
    w.sprite("Tinted", {-6, 3, 0}, {1, 0.5f, 0.25f, 0.8f})->transform()->setLocalScale({1.7f, 0.6f, 1});
    w.sprite("Turned", {-2, 2, 0}, {1, 1, 1, 1})->transform()->setLocalEulerAngles({0, 0, 33});
    w.sprite("Strip", {0, -3, 0}, {0.9f, 1, 1, 1})->transform()->setLocalScale({300, 1.3f, 1});  // tiled art
    auto* flipped = w.sprite("Flipped", {5, 1, 0}, {1, 1, 1, 1});
    flipped->setFlipX(true);
    flipped->transform()->setLocalScale({0.45f, 2.2f, 1});
    for (const char* name : {"Engine/Circle", "Engine/Panel"}) {
        Entity* e = Entity::create(name);
        e->transform()->setPosition({name[7] == 'C' ? 3.f : -4.f, -1, 0});
        e->transform()->setLocalScale({1.9f, 1.2f, 1});
        e->addComponent<SpriteRenderer>()->setSprite(Sprite::named(name));
    }
    w.h.runFrame();
    sdl::OffscreenTarget warmed;
    const auto blank = pixels(warmed);
    warmed.warmWorld();
    warmed.renderer()->finishWarm();
    const auto& cache = warmed.renderer()->sizedArt();
    // Before any draw: the art of every sprite (the strip's tiles that reach the output among it), nothing drawn.
    EXPECT_GE(cache.size(), 6u + 2u);
    EXPECT_GT(cache.bytes(), size_t{100} * 100 * 4 * 6);
    EXPECT_EQ(warmed.renderer()->stats().sprites, 0);
    EXPECT_TRUE(pixels(warmed) == blank) << "a warm draws nothing";
    const uint64_t builds = cache.buildCount();
    const size_t bytes = cache.bytes();
    warmed.render();
    EXPECT_EQ(cache.buildCount(), builds) << "the frame found every picture built";
    EXPECT_EQ(cache.bytes(), bytes);
    EXPECT_EQ(warmed.renderer()->stats().sprites, 6);

    sdl::OffscreenTarget cold;
    cold.render();
    EXPECT_EQ(cold.renderer()->sizedArt().buildCount(), builds);
    const auto a = pixels(warmed), b = pixels(cold);
    ASSERT_EQ(a.size(), b.size());
    size_t differ = 0, painted = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += a[i] != b[i];
        painted += (b[i] & 0x00FFFFFF) != 0;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(painted, a.size() / 10);

    // A warm changes nothing the next frames draw: the sprite moved and turned further is built on its frame.
    flipped->transform()->setLocalEulerAngles({0, 0, 10});
    w.h.runFrame();
    const uint64_t before = cache.buildCount();
    warmed.warmWorld();
    warmed.render();
    EXPECT_EQ(cache.buildCount(), before + 1) << "only the turned picture is new";
    cold.render();
    EXPECT_TRUE(pixels(warmed) == pixels(cold));
}

// A sprite whose colour or angle moves from frame to frame is resampled once: its later pictures are
// coloured and turned from the kept resample, and each frame is the one a fresh renderer draws. Small art is
// built on the drawing thread, large art shared out between workers: both ways.
TEST(OffscreenRender, ArtWhoseColourOrAngleMovesIsResampledOnceAndDrawsAsFresh) {
    for (float scale : {1.7f, 8.f}) {
        SCOPED_TRACE(scale);
        WorldScene w;
        std::vector<Color> pattern(100 * 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                pattern[static_cast<size_t>(y * 100 + x)] = Color(x / 99.f, 0.3f, y / 99.f, (x * y) % 5 ? 1.f : 0.5f);
        w.tex->setPixels(pattern);
        w.tex->apply();
        auto* s = w.sprite("Moving", {0.5f, 0.2f, 0}, {1, 1, 1, 1});
        s->transform()->setLocalScale({scale, scale * 0.8f, 1});
        sdl::OffscreenTarget kept;
        struct Step {
            Color c;
            float angle;
        } steps[] = {{{1, 0.9f, 0.8f, 1}, 0}, {{1, 0.8f, 0.6f, 0.9f}, 0}, {{0.7f, 0.8f, 1, 0.6f}, 0},
                     {{0.7f, 0.8f, 1, 0.6f}, 12}, {{0.7f, 0.8f, 1, 0.6f}, 40}, {{1, 1, 1, 1}, 40}};
        int frame = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(frame++);
            s->setColor(step.c);
            s->transform()->setLocalEulerAngles({0, 0, step.angle});
            w.h.runFrame();
            kept.render();
            sdl::OffscreenTarget fresh;
            fresh.render();
            EXPECT_TRUE(pixels(kept) == pixels(fresh));
        }
        const auto& cache = kept.renderer()->sizedArt();
        EXPECT_EQ(cache.buildCount(), 6u);
        EXPECT_EQ(cache.baseBuildCount(), 1u) << "one resample for every colour and angle";
    }
}

TEST(OffscreenRender, TheHeadlessFrontEndWarmsTheWorldOnceAskedOnAFrameItDoesNotDraw) {
    WorldScene w;
    platform::HeadlessFrontEnd fe;
    w.sprite("First", {-2, 0, 0}, {1, 1, 1, 1})->transform()->setLocalScale({1.5f, 1.5f, 1});
    w.h.runFrame();
    const auto& cache = fe.target().renderer()->sizedArt();
    EXPECT_EQ(cache.size(), 0u) << "nothing warmed unasked";
    ArtWarm::request();
    w.h.runFrame();
    fe.target().renderer()->finishWarm();
    EXPECT_EQ(fe.renderedFrames(), 0);
    EXPECT_EQ(cache.size(), 1u);
    // The request is taken once: a sprite added later waits for its frame.
    w.sprite("Second", {2, 0, 0}, {1, 1, 1, 1})->transform()->setLocalScale({0.5f, 0.5f, 1});
    w.h.runFrame();
    fe.target().renderer()->finishWarm();
    EXPECT_EQ(cache.size(), 1u);
    ScreenCapture::captureScreenshot(w.h.dataDir() / "shot.png");
    w.h.runFrame();
    EXPECT_EQ(fe.renderedFrames(), 1);
    EXPECT_EQ(cache.buildCount(), 2u);
}

TEST(OffscreenRender, WorldLinesDrawOverTheSpritesBeneathThem) {
    WorldScene w;
    w.sprite("Sea", {0, 0, 0}, {0, 0, 1, 1}, 0)->transform()->setLocalScale({4, 4, 1});
    Entity* line = Entity::create("Line");
    auto* lr = line->addComponent<LineRenderer>();
    lr->setPositions({{-3, 0, 0}, {3, 0, 0}});
    lr->setWidth(0.1f);
    lr->setColor({1, 1, 0, 1});
    lr->setSortingOrder(1);
    w.sprite("Boat", {1.5f, 0, 0}, {1, 0, 0, 1}, 2);
    w.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 900, 540), {255, 255, 0})) << str(px(t, 900, 540));  // line over the sea
    EXPECT_TRUE(near(px(t, 900, 560), {0, 0, 255})) << str(px(t, 900, 560));
    EXPECT_TRUE(near(px(t, 1110, 540), {255, 0, 0})) << str(px(t, 1110, 540));  // the boat over the line
}

TEST(OffscreenRender, LinesAndParticlesDrawThroughTheCamera) {
    WorldScene w;
    Entity* line = Entity::create("Line");
    auto* lr = line->addComponent<LineRenderer>();
    lr->setPositions({{-3, 0, 0}, {3, 0, 0}});
    lr->setWidth(0.1f);  // 10 pixels
    lr->setColor({1, 1, 0, 1});
    Entity* fx = Entity::create("Particles");
    fx->transform()->setPosition({0, -3, 0});
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->setPlayOnAwake(false);
    ps->setStartSpeed(0);
    ps->setStartSize(0.5f);
    ps->setStartColor({0, 1, 1, 1});
    ps->setEndColor({0, 1, 1, 1});
    ps->emit(3);
    w.h.runFrame(0.0f);
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_TRUE(near(px(t, 960, 540), {255, 255, 0}));
    EXPECT_TRUE(near(px(t, 700, 543), {255, 255, 0}));
    EXPECT_TRUE(near(px(t, 960, 552), kBlack));
    EXPECT_TRUE(near(px(t, 1300, 540), kBlack));  // past the end at x = 3
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(near(px(t, 960, 840), {0, 255, 255}, 12)) << str(px(t, 960, 840));
}

TEST(OffscreenRender, ScreenshotsOfTheHeadlessFrontEndAreThatFramesPng) {
    CanvasScene s;
    platform::HeadlessFrontEnd fe;
    s.image(Node(s.canvas), "Bottom", 0, 0, 1920, 100, {1, 0, 0, 1});
    auto file = s.h.dataDir() / "shot.png";
    s.h.runFrame();
    EXPECT_EQ(fe.renderedFrames(), 0);  // nothing drawn without a capture
    ScreenCapture::captureScreenshot(file);
    s.h.runFrame();
    EXPECT_EQ(fe.renderedFrames(), 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    PngDecoder png(file);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 1920);
    EXPECT_EQ(png.height(), 1080);
    std::vector<uint32_t> argb(static_cast<size_t>(png.width()) * png.height());
    ASSERT_TRUE(png.readArgb(argb.data(), static_cast<size_t>(png.width()) * 4));
    auto at = [&](int x, int y) { return argb[static_cast<size_t>(y) * 1920 + x]; };
    EXPECT_EQ(at(10, 1075) >> 16 & 0xff, 255u);  // the red band is at the bottom of the picture
    EXPECT_EQ(at(10, 1075) >> 8 & 0xff, 0u);
    EXPECT_EQ(at(10, 10) >> 16 & 0xff, 0u);
    // Pixels read for the library come bottom row first.
    auto tex = ScreenCapture::readScreenPixels();
    ASSERT_NE(tex, nullptr);
    EXPECT_FLOAT_EQ(tex->getPixel(10, 5).r, 1.f);
    EXPECT_FLOAT_EQ(tex->getPixel(10, 1000).r, 0.f);
}

}  // namespace
