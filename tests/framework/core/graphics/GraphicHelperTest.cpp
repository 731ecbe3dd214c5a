/*
 * Covers helpers for colours, sprites, screenshots, entity lookup, canvas coordinates, texture
 * resampling and camera framing. Tests that need a scene, a screen or a data directory create a
 * Harness first and build their entities under it. The canvas numbers rest on a 1920 x 1080 canvas
 * with its origin in the centre. Several failures are expected as log lines and not as exceptions,
 * so those tests read them through a LogCapture.
 */
#include <gtest/gtest.h>

#include "engine/world/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/core/World.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "framework/core/graphics/AutoOrthographicSizeMatch.h"
#include "framework/core/graphics/EngineHelper.h"
#include "framework/core/graphics/GraphicHelper.h"
#include "framework/core/graphics/PutInOnCamera.h"
#include "framework/core/graphics/Texture2DotColor.h"
#include "framework/core/graphics/UIHelper.h"

using engine::Color;
using engine::Vector3;
using namespace TLib;

namespace {

TEST(GraphicHelperTest, HexTextsAndColours) {
    Color c = GraphicHelper::hexToColor("FF8000");
    EXPECT_FLOAT_EQ(c.r, 1.f);
    // Hex 80 is 128, and 128 / 255 is about 0.50196.
    EXPECT_NEAR(c.g, 0.50196f, 1e-5);
    EXPECT_FLOAT_EQ(c.b, 0.f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 127, or 7F, and 0.062 * 255 = 15.81
    // gives 15, or 0F. Alpha leaves no trace in the text.
    EXPECT_EQ(GraphicHelper::colorToHex({1, 0.5f, 0, 1}), "FF7F00");
    EXPECT_EQ(GraphicHelper::colorToHex({0.062f, 1, 0.2f, 0}), "0FFF33");
    EXPECT_THROW(GraphicHelper::hexToColor("zz"), std::exception);
    auto sprite = GraphicHelper::colorToSprite(2, 1, {Color::red(), Color::blue()});
    // The two sprite makers differ in their pivot: the one from colours uses the corner, the one
    // from a texture the centre.
    EXPECT_EQ(sprite->pivot(), engine::Vector2(0, 0));
    EXPECT_EQ(sprite->texture()->getPixel(1, 0), Color::blue());
    EXPECT_EQ(GraphicHelper::texture2DToSprite(nullptr), nullptr);
    EXPECT_EQ(GraphicHelper::texture2DToSprite(sprite->texture())->pivot(), engine::Vector2(0.5f, 0.5f));
}

TEST(GraphicHelperTest, ScreenShotWithoutPixelsIsLoggedNotThrown) {
    engine::testing::Harness h;
    engine::testing::LogCapture cap;
    auto path = (h.dataDir() / "x.png").string();
    // This test sets no pixel source, so the capture has to fail; that must leave a log line and
    // no file at the path.
    GraphicHelper::captureScreenShot(path);
    EXPECT_TRUE(cap.contains("Fail CaptureScreenShot"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(GraphicHelper::screenCapture(), h.dataDir().string() + "/ScreenCapture.png");
    EXPECT_TRUE(cap.contains("Screenshot location=" + h.dataDir().string() + "/ScreenCapture.png"));
}

TEST(GraphicHelperTest, IosShareCapturesAtFrameEndThenCallsBack) {
    engine::testing::Harness h;
    // Gives the capture something to read: a new 4 x 4 texture for each call.
    struct Pixels : engine::PixelSource {
        std::shared_ptr<engine::Texture2D> readPixels() override { return std::make_shared<engine::Texture2D>(4, 4); }
    };
    engine::ScreenCapture::setSource(std::make_shared<Pixels>());
    engine::Entity* e = engine::Entity::create("Host");
    auto* host = e->addComponent<engine::ui::Canvas>();
    std::string shared;
    int called = 0;
    // The first callback gets the path and the title, the second only counts. Both hold references
    // to locals, which are still alive when the frame below runs them.
    GraphicHelper::shareScreenShotIos(
        host, "Title", "Desc", "share.png", [&](const std::string& p, const std::string& t) { shared = p + "|" + t; },
        [&] { ++called; });
    // Nothing may happen before a frame has run, because the capture waits for the end of the
    // frame.
    EXPECT_EQ(called, 0);
    h.runFrame();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shared, h.dataDir().string() + "/share.png|Title");
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "share.png"));
}

// A screen size in pixels and the answer expected from isIphoneX for it.
struct ScreenCase {
    int w, h;
    bool tall;
};

TEST(EngineHelperTest, VeryTallScreensAndChildLookup) {
    engine::testing::Harness h;
    // 1125 x 2436 is about 2.17 times as high as it is wide and counts as very tall. 1080 x 1920,
    // at about 1.78, does not, nor does a landscape screen.
    for (ScreenCase c : {ScreenCase{1125, 2436, true}, ScreenCase{1080, 1920, false}, ScreenCase{1920, 1080, false}}) {
        engine::Screen::setSize(c.w, c.h);
        EXPECT_EQ(EngineHelper::isIphoneX(), c.tall) << c.w << "x" << c.h;
    }
    engine::Entity* root = engine::Entity::create("Root");
    engine::Entity* hidden = root->createChild("A")->createChild("Target");
    hidden->addComponent<engine::Camera>();
    // With the parent switched off, the lookup has to search inactive branches too, and more than
    // one level down.
    hidden->parent()->setActive(false);
    EXPECT_EQ(EngineHelper::GetComponentInChildren<engine::Camera>(root, "Target"),
              hidden->getComponent<engine::Camera>());
    EXPECT_EQ(EngineHelper::GetComponentInChildren<engine::Camera>(root, "Other"), nullptr);
    EngineHelper::setLayer(root, 5);
    // The layer reaches a grandchild, even below an inactive parent.
    EXPECT_EQ(hidden->layer(), 5);
}

TEST(UIHelperTest, CanvasConversionsAndPlacement) {
    engine::testing::Harness h;
    engine::Entity* ui = engine::Entity::create("UI");
    ui->addComponent<engine::ui::Canvas>();
    auto* canvasRect = engine::ui::RectTransform::of(ui);
    // The middle of the viewport is the canvas origin, and the 7 in z is dropped.
    EXPECT_EQ(UIHelper::viewportToCanvasPosition(canvasRect, {0.5f, 0.5f, 7}), Vector3(0, 0, 0));
    // (1 - 0.5) * 1920 = 960 and (0 - 0.5) * 1080 = -540.
    EXPECT_EQ(UIHelper::viewportToCanvasPosition(canvasRect, {1, 0, 0}), Vector3(960, -540, 0));
    // Screen pixels only need the centre taken off: 480 - 960 = -480 and 810 - 540 = 270.
    EXPECT_EQ(UIHelper::ScreenToCanvasPosition(canvasRect, {480, 810, 0}), Vector3(-480, 270, 0));

    engine::Entity* camE = engine::Entity::create("Cam");
    auto* cam = camE->addComponent<engine::Camera>();
    cam->setOrthographicSize(5);
    engine::Entity* marker = engine::Node(ui).child("Marker").rect({0.5f, 0.5f}, {10, 10}).entity();
    // An orthographic size of 5 is half the view's height, and half its width is 5 * 16 / 9 =
    // 8.888889. The point is thus the upper right corner of the view, which maps to (960, 540).
    // The marker passed last is moved there as well.
    auto p = UIHelper::worldToCanvasPosition(cam, canvasRect, {8.888889f, 5, 0},
                                             marker->transformAs<engine::ui::RectTransform>());
    EXPECT_NEAR(p.x, 960, 1e-2);
    EXPECT_NEAR(p.y, 540, 1e-2);
    EXPECT_NEAR(marker->transformAs<engine::ui::RectTransform>()->anchoredPosition().x, 960, 1e-2);

    engine::Entity* window = engine::Entity::create("Window");
    // A scale other than 1, so that the check below shows setParent putting it back.
    window->transform()->setLocalScale({2, 2, 2});
    UIHelper::setParent(ui->transform(), window->transform(), true);
    auto* wr = window->transformAs<engine::ui::RectTransform>();
    // The window must have a RectTransform once it hangs under the canvas; ASSERT guards the uses
    // of the pointer that follow.
    ASSERT_NE(wr, nullptr);
    EXPECT_EQ(window->parent(), ui);
    EXPECT_EQ(wr->rect().size(), engine::Vector2(1920, 1080));
    EXPECT_EQ(window->transform()->localScale(), Vector3(1, 1, 1));
    UIHelper::setFront(ui->transform(), marker->transform());
    // The marker was added before the window, so it had index 0; in front means last among the two
    // siblings.
    EXPECT_EQ(marker->siblingIndex(), 1);

    engine::testing::LogCapture cap;
    // A null parent has to end in a logged assertion instead of a crash.
    UIHelper::setParent(nullptr, window->transform(), false);
    EXPECT_TRUE(cap.contains("Assertion failed: parent is null"));
}

TEST(UIHelperTest, TextPreferredSizeIsCappedByTheRectangleAndAddsTheMargin) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("Label");
    auto* text = e->addComponent<engine::ui::Text>();
    text->setFontSize(20);
    text->setWrap(false);
    engine::ui::RectTransform::of(e)->setSizeDelta({50, 100});
    // The text measures 22 x 24, which fits into the 50 x 100 rectangle, so only the margin is
    // added.
    auto s = UIHelper::getTextPreferredSize(text, "ab", {4, 6});
    EXPECT_FLOAT_EQ(s.x, 22 + 4);
    EXPECT_FLOAT_EQ(s.y, 24 + 6);
    // Ten letters are wider than the rectangle. The width is cut to 50 first and the margin comes
    // on top, giving 54.
    s = UIHelper::getTextPreferredSize(text, "abcdefghij", {4, 6});
    EXPECT_FLOAT_EQ(s.x, 50 + 4);
}

TEST(Texture2DotColorTest, ResizeAndFlip) {
    engine::Texture2D src(2, 2);
    src.setPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
    // Resizing to the same size with Nearest must reproduce each pixel.
    auto same = Texture2DotColor::ResizeTexture(src, {2, 2}, ImageFilterMode::Nearest);
    EXPECT_EQ(same->getPixels(), src.getPixels());
    // Average: the second target pixel samples at x = 2 and takes columns 1 and 2.
    engine::Texture2D row(4, 1);
    row.setPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
    auto avg = Texture2DotColor::ResizeTexture(row, {2, 1}, ImageFilterMode::Average);
    // Green and blue at half strength each, with alpha still 1.
    EXPECT_EQ(avg->getPixel(1, 0), Color(0, 0.5f, 0.5f, 1));
    auto flipped = Texture2DotColor::FlipVerticalTexColor(src.getPixels(), 2, 2);
    // The pixels lie row by row, two to a row. The flip swaps the rows and keeps the order inside
    // each of them.
    EXPECT_EQ(flipped, (std::vector<Color>{Color::blue(), Color::white(), Color::red(), Color::green()}));
    engine::testing::LogCapture cap;
    EXPECT_FALSE(Texture2DotColor::ConvertTexture2Dots(std::shared_ptr<engine::Texture2D>(), 2, 2,
                                                       ImageFilterMode::Nearest, false));
    EXPECT_TRUE(cap.contains("texture2D is null"));
}

TEST(CameraFramingTest, TargetInsideTheBoundsLeavesTheCameraAndNarrowScreensWiden) {
    engine::testing::Harness h;
    engine::Entity* camE = engine::Entity::create("Cam");
    auto* cam = camE->addComponent<engine::Camera>();
    cam->setOrthographic(false);
    engine::Entity* target = engine::Entity::create("Target");
    // Ten units ahead and only slightly off the axis, so the target is inside the bounds and the
    // camera must not turn.
    target->transform()->setPosition({0.5f, 0.2f, 10});
    PutInOnCamera framer;
    framer.initialize(cam, target, PutInOnCamera::All, 0.8f, 2.f);
    h.runFrame();
    framer.update();
    EXPECT_EQ(camE->transform()->localEulerAngles(), Vector3(0, 0, 0));
    target->transform()->setPosition({30, 0, 10});  // far right
    framer.update();
    // Only the direction is checked: a target to the right needs a positive turn about y.
    EXPECT_GT(camE->transform()->localEulerAngles().y, 0.f);

    engine::Screen::setSize(1080, 1920);
    // The entity is completed before addRoot puts it into the scene, so the scaler is already set
    // by then. Moving the unique_ptr hands over ownership but does not move the entity, so cam2
    // and match stay valid.
    auto tree = std::make_unique<engine::Entity>("Camera2D");
    auto* cam2 = tree->addComponent<engine::Camera>();
    auto* match = tree->addComponent<AutoOrthographicSizeMatch>();
    engine::Entity* ui = engine::Entity::create("UI");
    match->setMainCanvasScaler(ui->addComponent<engine::ui::CanvasScaler>());
    engine::activeScene()->addRoot(std::move(tree));
    // The screen's 0.5625 over the reference 1.7778 is about 0.3164, so the size grows from 5 to
    // about 15.8.
    EXPECT_NEAR(cam2->orthographicSize(), 5.f / ((1080.f / 1920.f) / (1920.f / 1080.f)), 1e-3);
}

}  // namespace
