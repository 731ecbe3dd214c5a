// Gradients, named materials, lights, trails and touches: the state they hold
// headless, and how the off-screen renderer draws them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/Gradient.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TrailRenderer.h"

using namespace engine;

namespace {
void expectColor(Color a, Color b, float eps = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}
}  // namespace

TEST(Gradient, BlendsBetweenKeysHoldsTheEndsAndFixedModeSteps) {
    Gradient g({{Color(0, 0, 0), 0.2f}, {Color(1, 0.5f, 0), 0.6f}, {Color(0, 0, 1), 1.f}}, {{1, 0}, {0, 1}});
    struct Row {
        float t;
        Color blend;
        Color fixed;
    } rows[] = {
        {-1.f, {0, 0, 0, 1}, {0, 0, 0, 1}},
        {0.2f, {0, 0, 0, 0.8f}, {0, 0, 0, 1}},
        {0.4f, {0.5f, 0.25f, 0, 0.6f}, {0, 0, 0, 1}},
        {0.8f, {0.5f, 0.25f, 0.5f, 0.2f}, {1, 0.5f, 0, 1}},
        {2.f, {0, 0, 1, 0}, {0, 0, 1, 0}},
    };
    for (const Row& r : rows) {
        g.setMode(Gradient::Mode::Blend);
        expectColor(g.evaluate(r.t), r.blend);
        g.setMode(Gradient::Mode::Fixed);
        expectColor(g.evaluate(r.t), r.fixed);
    }
    expectColor(Gradient().evaluate(0.5f), Color::white());
    expectColor(Gradient::evenly({Color::red(), Color::blue()}).evaluate(0.5f), {0.5f, 0, 0.5f, 1});
}

TEST(Material, NamedMaterialsAreSharedUntilTheWorldIsReset) {
    std::shared_ptr<Material> first;
    {
        engine::testing::Harness h;
        first = Material::named("Sky", "Gradient");
        first->setColor("_Color2", Color::red());
        first->setFloat("_Power", 0.5f);
        EXPECT_EQ(Material::named("Sky").get(), first.get());
        EXPECT_EQ(Material::named("Sky")->shaderName(), "Gradient");
        EXPECT_TRUE(first->hasColor("_Color2"));
        EXPECT_FALSE(first->hasFloat("_Color2"));
        EXPECT_FLOAT_EQ(first->getFloat("_Power"), 0.5f);
    }
    engine::testing::Harness h;
    EXPECT_NE(Material::named("Sky").get(), first.get());
}

TEST(TrailRenderer, KeepsPointsAsFarApartAsAskedAndDropsThemWithAge) {
    engine::testing::Harness h;
    Entity* e = Entity::create("Comet");
    auto* trail = e->addComponent<TrailRenderer>();
    trail->setTime(0.06f);
    trail->setMinVertexDistance(0.5f);
    // Frames of 1/60 s: the point at x = 0.2 is too close to the first one.
    for (float x : {0.f, 0.2f, 1.f, 2.f}) {
        e->transform()->setPosition({x, 0, 0});
        h.runFrame();
    }
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 2.f);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, 0.f);
    h.runFrames(4);  // past 0.06 s every older point is gone
    EXPECT_EQ(trail->positionCount(), 1);
    trail->setEmitting(false);
    h.runFrames(4);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(Touch, OnePointerReadsAsATouchFrameByFrame) {
    engine::testing::Harness h;
    EXPECT_EQ(ui::Input::touchCount(), 0);
    h.pointerDown({100, 100});
    ASSERT_EQ(ui::Input::touchCount(), 1);
    EXPECT_EQ(ui::Input::getTouch(0).phase, ui::TouchPhase::Began);
    EXPECT_FALSE(ui::Input::getTouch(0).overInterface);
    h.pointerMove({130, 90});
    EXPECT_EQ(ui::Input::getTouch(0).phase, ui::TouchPhase::Moved);
    EXPECT_EQ(ui::Input::getTouch(0).deltaPosition, (Vector2{30, -10}));
    h.runFrame();
    EXPECT_EQ(ui::Input::getTouch(0).phase, ui::TouchPhase::Stationary);
    EXPECT_EQ(ui::Input::getTouch(0).deltaPosition, (Vector2{0, 0}));
    h.pointerUp({130, 90});
    EXPECT_EQ(ui::Input::getTouch(0).phase, ui::TouchPhase::Ended);
    h.runFrame();
    EXPECT_EQ(ui::Input::touchCount(), 0);

    // Over an image of a canvas the touch says so.
    Entity* canvas = Entity::create("Canvas");
    Node(canvas).fullScreen();
    canvas->addComponent<ui::Canvas>();
    Node(canvas).child("Panel").rect({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}).add<ui::Image>();
    h.pointerDown({50, 50});
    EXPECT_TRUE(ui::Input::getTouch(0).overInterface);
    h.pointerUp({50, 50});
}

namespace {
// 100 pixels a unit on the 1920 x 1080 target, black behind.
struct Scene2D {
    engine::testing::Harness h;
    Scene2D() {
        Entity* cam = Entity::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        auto* c = cam->addComponent<Camera>();
        c->setOrthographicSize(5.4f);
        c->setBackgroundColor(Color::black());
    }
    SpriteRenderer* square(Vector3 at, float units) {
        auto tex = std::make_shared<Texture2D>(8, 8);
        tex->setPixels(std::vector<Color>(64, Color::white()));
        tex->apply();
        auto* s = Entity::create("Square")->addComponent<SpriteRenderer>();
        s->setSprite(Sprite::create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}));
        s->transform()->setPosition(at);
        s->transform()->setLocalScale({units * 100 / 8, units * 100 / 8, 1});
        return s;
    }
};
}  // namespace

TEST(WorldLookRender, MaterialsAndTheDirectionalLightColourWhatIsDrawn) {
    Scene2D w;
    auto* sky = w.square({-5, 0, 0}, 4);
    sky->setMaterial(Material::named("TestSky", "Gradient"));
    sky->material()->setColor("_Color2", Color::red());  // top
    sky->material()->setColor("_Color", Color::blue());  // bottom
    w.square({0, 0, 0}, 2);  // lit
    auto* glow = w.square({5, 0, 0}, 2);
    glow->setLit(false);
    glow->setMaterial(Material::named("TestGlow", "Glow"));
    glow->material()->setFloat("_Power", 0.5f);
    Entity* sun = Entity::create("Sun");
    sun->addComponent<Light>()->setColor({1, 0.5f, 0.25f, 1});
    Entity* streak = Entity::create("Streak");
    auto* trail = streak->addComponent<TrailRenderer>();
    trail->setStartColor(Color::green());
    trail->setEndColor(Color::green());
    trail->setStartWidth(0.4f);
    trail->setEndWidth(0.4f);
    trail->setMinVertexDistance(0.01f);
    trail->setTime(10);
    for (float y : {-4.f, -3.f}) {
        streak->transform()->setPosition({-8, y, 0});
        w.h.runFrame();
    }
    sdl::OffscreenTarget t;
    ASSERT_TRUE(t.ok());
    t.render();
    // Sky at x = -5: red near its top (y = +1.9), blue near its bottom.
    Color top = t.pixel(460, 540 - 190), bottom = t.pixel(460, 540 + 190);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
    // The lit white square takes the light's colour.
    expectColor(t.pixel(960, 540), {1, 0.5f, 0.25f, 1}, 0.02f);
    // The unlit glow at half power: half white over black.
    EXPECT_NEAR(t.pixel(1460, 540).r, 0.5f, 0.03f);
    // The trail between y = -4 and -3 at x = -8.
    Color trailPx = t.pixel(160, 540 + 350);
    EXPECT_GT(trailPx.g, 0.9f);
    EXPECT_LT(trailPx.r, 0.1f);
}

// An upright gradient is filled row by row straight into the output; a turned one still goes through SDL.
TEST(WorldLookRender, GradientsRunFromTopToBottomAndBlendOverWhatIsBeneath) {
    Scene2D w;
    auto* under = w.square({-3, 0, 0}, 6);  // white, lit by nothing: the background of the left gradient
    under->setLit(false);
    under->setSortingOrder(-1);
    auto* sky = w.square({-3, 0, 0}, 4);  // rows 340 (top) to 740 (bottom), columns 460 to 860
    sky->setMaterial(Material::named("TestFadingSky", "Gradient"));
    sky->material()->setColor("_Color2", Color::red());  // top, opaque
    sky->material()->setColor("_Color", Color(0, 0, 1, 0.5f));  // bottom, half clear
    auto* turned = w.square({5, 0, 0}, 2);
    turned->transform()->setLocalEulerAngles({0, 0, 30});
    turned->setMaterial(Material::named("TestTurnedSky", "Gradient"));
    turned->material()->setColor("_Color2", Color::green());
    turned->material()->setColor("_Color", Color::green());
    w.h.runFrame();
    sdl::OffscreenTarget t;
    ASSERT_TRUE(t.ok());
    t.render();
    struct Row {
        int y;
        Color expected;
    } rows[] = {
        {341, {1, 0, 0, 1}},  // the top row: opaque red
        {540, {0.5f * 0.75f + 0.25f, 0.25f, 0.5f * 0.75f + 0.25f, 1}},  // halfway: purple at alpha 0.75 over white
        {739, {0.5f, 0.5f, 1, 1}},  // the bottom row: half blue over white
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        expectColor(t.pixel(660, r.y), r.expected, 0.02f);
        // The same to the byte across the row, four pixels at a time and the rest alike.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t.surface()->pixels) +
                                                            r.y * t.surface()->pitch);
        for (int x = 461; x < 860; ++x) ASSERT_EQ(row[x], row[460]) << x;
    }
    // Just outside the quad: the white beneath, untouched.
    expectColor(t.pixel(660, 337), Color::white(), 0.01f);
    expectColor(t.pixel(457, 540), Color::white(), 0.01f);
    // The turned one covers its centre.
    expectColor(t.pixel(1460, 540), Color::green(), 0.02f);
}

// The clear waits for the first draw and is left out when an opaque sky covers the whole output: a frame
// after one the sky covered still shows the clear colour wherever its own draws leave it.
TEST(WorldLookRender, TheClearColourShowsWhereverASkyLeavesTheFrame) {
    Scene2D w;
    Camera::main()->setBackgroundColor(Color::fromBytes(20, 40, 60));
    auto* sky = w.square({0, 0, 0}, 24);  // wider than the output
    sky->setLit(false);
    sky->setMaterial(Material::named("TestWholeSky", "Gradient"));
    sky->material()->setColor("_Color2", Color::red());
    sky->material()->setColor("_Color", Color::red());
    sdl::OffscreenTarget t;
    ASSERT_TRUE(t.ok());
    w.h.runFrame();
    t.render();
    expectColor(t.pixel(0, 0), Color::red(), 0.01f);
    expectColor(t.pixel(1919, 1079), Color::red(), 0.01f);
    // Smaller than the output: the clear is made, and around the sky nothing of the last frame is left.
    sky->transform()->setLocalScale({4 * 100 / 8.f, 4 * 100 / 8.f, 1});
    w.h.runFrame();
    t.render();
    expectColor(t.pixel(960, 540), Color::red(), 0.01f);
    for (auto [x, y] : {std::pair{0, 0}, {1919, 1079}, {700, 540}, {960, 300}})
        expectColor(t.pixel(x, y), Color::fromBytes(20, 40, 60), 0.01f);
    // A translucent sky blends over the clear colour, not over the frame before; 1002 pixels wide, so its
    // rows end in pixels blended one at a time after those blended four at a time, to the same bytes.
    sky->transform()->setLocalScale({10.03f * 100 / 8.f, 24 * 100 / 8.f, 1});
    sky->material()->setColor("_Color2", Color(1, 0, 0, 0.5f));
    sky->material()->setColor("_Color", Color(1, 0, 0, 0.5f));
    w.h.runFrame();
    t.render();
    const Color half{(1 + 20 / 255.f) / 2, 40 / 255.f / 2, 60 / 255.f / 2, 1};
    expectColor(t.pixel(960, 5), half, 0.01f);
    expectColor(t.pixel(960, 540), half, 0.01f);
    const auto* row = static_cast<const uint32_t*>(t.surface()->pixels);
    for (int x = 459; x <= 1460; ++x) ASSERT_EQ(row[x], row[960]) << x;
    EXPECT_NE(row[458], row[960]);
    EXPECT_NE(row[1461], row[960]);
}

// The day moves the light's colour a little every frame: a lit sprite takes it as it is drawn, without its
// cached picture being built again each time.
TEST(WorldLookRender, ALitSpriteFollowsTheLightWithoutRebuildingItsPicture) {
    Scene2D w;
    w.square({0, 0, 0}, 2);  // lit white
    Entity* sun = Entity::create("Sun");
    auto* light = sun->addComponent<Light>();
    light->setColor({1, 0.5f, 0.25f, 1});
    w.h.runFrame();
    sdl::OffscreenTarget t;
    ASSERT_TRUE(t.ok());
    t.render();
    const uint64_t builds = t.renderer()->sizedArt().buildCount();
    for (float g : {0.52f, 0.54f, 0.56f, 0.58f}) {
        light->setColor({1, g, 0.25f, 1});
        w.h.runFrame();
        t.render();
        expectColor(t.pixel(960, 540), {1, g, 0.25f, 1}, 0.01f);
    }
    EXPECT_EQ(t.renderer()->sizedArt().buildCount(), builds);
}
