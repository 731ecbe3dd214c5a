// The camera's blur in a drawn frame, and skeletons drawn with the sprite art.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/Skeleton.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

// 100 pixels a world unit on the 1920 x 1080 target, black behind.
struct World {
    // Declared first, so the harness is up before the constructor body creates entities.
    engine::testing::Harness h;
    Camera* camera = nullptr;
    World() {
        Entity* cam = Entity::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        camera = cam->addComponent<Camera>();
        // The size is half the view's height: 2 * 5.4 = 10.8 units over 1080 pixels gives the 100
        // pixels a unit.
        camera->setOrthographicSize(5.4f);
        camera->setBackgroundColor(Color::black());
    }
    // A white square of 4 x 4 units at the centre of the screen (pixels 760..1160, 340..740).
    void whiteSquare() {
        auto tex = std::make_shared<Texture2D>(8, 8);
        tex->setPixels(std::vector<Color>(64, Color::white()));
        tex->apply();
        auto* s = Entity::create("Square")->addComponent<SpriteRenderer>();
        s->setSprite(Sprite::create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}));
        // Eight texels make 0.08 units at scale 1, so a scale of 50 gives 0.08 * 50 = 4 units.
        s->transform()->setLocalScale({50, 50, 1});
    }
};

float lum(const sdl::OffscreenTarget& t, int x, int y) {
    Color c = t.pixel(x, y);
    return (c.r + c.g + c.b) / 3.f;
}

TEST(WorldBlurRender, BlurDimsAndSoftensTheWorldButNotTheInterface) {
    World w;
    w.whiteSquare();
    Entity* canvas = Entity::create("Canvas");
    Node(canvas).fullScreen();
    canvas->addComponent<ui::Canvas>();
    Node(canvas)
        .child("Panel")
        .rect({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200})
        .add<ui::Image>()
        ->setColor(Color::white());
    // The one frame of this test; the later blur changes are followed by render() alone, so
    // drawing must read the camera's current setting.
    w.h.runFrame();
    sdl::OffscreenTarget t;
    ASSERT_TRUE(t.ok());
    t.render();
    // Sharp: full white inside, black just outside, nothing in between across the edge.
    EXPECT_GT(lum(t, 960, 540), 0.99f);
    EXPECT_LT(lum(t, 750, 540), 0.01f);
    int between = 0;
    // Each comparison adds 0 or 1, counting the grey columns in the 40 around the square's left
    // edge at x = 760.
    for (int x = 740; x < 780; ++x) between += lum(t, x, 540) > 0.05f && lum(t, x, 540) < 0.95f;
    EXPECT_LE(between, 1);

    w.camera->setBlur(true);
    t.render();
    const float centre = lum(t, 960, 540);
    EXPECT_LT(centre, 0.85f) << "dimmed";
    EXPECT_GT(centre, 0.4f) << "still seen";
    between = 0;
    // The upper limit follows the dimmed centre. With the fixed 0.95 of the sharp case, the
    // square's dimmed inside would count as edge too.
    for (int x = 740; x < 780; ++x) between += lum(t, x, 540) > 0.05f && lum(t, x, 540) < centre - 0.05f;
    EXPECT_GE(between, 3) << "a soft edge";
    // The canvas measures from the bottom and pixel() from the top: the panel's middle, 200 up, is
    // row 1080 - 200 = 880.
    EXPECT_GT(lum(t, 200, 1080 - 200), 0.99f) << "the interface over it stays sharp and bright";

    w.camera->setBlur(false);
    t.render();
    EXPECT_GT(lum(t, 960, 540), 0.99f);
}

TEST(WorldBlurRender, ASkeletonDrawsItsSlotsAtTheirBonesWithItsColour) {
    World w;
    auto* k = Entity::create("Rig")->addComponent<Skeleton>();
    // The arm sits 3 units right of the root, which puts the green slot at 960 + 300 = 1260. The
    // animation takes the arm to x = -3, pixel 660.
    k->setSkeletonData(SkeletonData::parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 3}],
        "slots": [{"name": "hand", "bone": "arm", "sprite": "Engine/Panel", "size": [1, 1], "color": "#00FF00"}],
        "animations": [{"name": "wave", "duration": 1, "bones": {"arm": [{"time": 0, "x": 3}, {"time": 1, "x": -3}]}}]
    })"));
    ASSERT_NE(k->skeletonData(), nullptr);
    w.h.runFrame();
    sdl::OffscreenTarget t;
    t.render();
    EXPECT_EQ(t.renderer()->stats().skeletons, 1);
    Color at = t.pixel(960 + 300, 540);
    EXPECT_GT(at.g, 0.9f);
    EXPECT_LT(at.r, 0.1f);
    // Black here before the animation, so the green found at this point later proves that the slot
    // moved.
    EXPECT_LT(lum(t, 960 - 300, 540), 0.01f);

    k->setAnimation("wave");
    // Advancing by the full duration of 1 lands on the last key, without depending on frame time.
    k->advance(1.f);
    k->setAlpha(0.5f);
    t.render();
    EXPECT_LT(lum(t, 960 + 300, 540), 0.01f);
    at = t.pixel(960 - 300, 540);
    EXPECT_NEAR(at.g, 0.5f, 0.05f);  // half alpha over black
}

}  // namespace
