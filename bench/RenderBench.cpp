// Off-screen frame time of the SDL renderer at the 1920 x 1080 design
// resolution: an empty frame (clear only) against 2,000 world sprites plus
// 200 canvas texts, and each half alone. Texts stay the same from frame to
// frame, so after the first frame they come from the text cache.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

namespace {
using namespace engine;

void buildScene(int sprites, int texts) {
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<Camera>()->setOrthographicSize(5.4f);
    const char* art[] = {"Engine/Fish", "Engine/Crab", "Engine/Shell", "Engine/Coin", "Engine/Circle", "Engine/Panel"};
    for (int i = 0; i < sprites; ++i) {
        Entity* e = Entity::create("Sprite");
        e->transform()->setPosition({Random::range(-9.f, 9.f), Random::range(-5.f, 5.f), 0});
        e->transform()->setLocalScale({0.4f, 0.4f, 1});
        if (i % 4 == 0) e->transform()->setLocalEulerAngles({0, 0, Random::range(0.f, 360.f)});
        auto* s = e->addComponent<SpriteRenderer>();
        s->setSprite(art[i % 6]);
        s->setSortingOrder(i % 3);
    }
    if (texts == 0) return;
    sdl::SdlFontMetrics::install();
    Entity* canvas = Entity::create("Canvas");
    canvas->addComponent<ui::Canvas>();
    canvas->addComponent<ui::CanvasScaler>();
    for (int i = 0; i < texts; ++i) {
        float x = static_cast<float>((i % 10) * 190), y = static_cast<float>((i / 10) * 54);
        auto* t = Node(canvas).child("Text").rect({0, 1}, {0, 1}, {0, 1}, {x, -y}, {180, 50}).add<ui::Text>();
        t->setFontSize(22);
        t->setText(i % 2 ? "Gold " + std::to_string(i * 37) : "물고기 " + std::to_string(i));
    }
}

void BM_OffscreenFrame(benchmark::State& state) {
    engine::testing::Harness h;
    Log::setEnabled(false);
    buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    h.runFrame();
    sdl::OffscreenTarget target;
    target.render();  // art, glyphs and textures are built once, outside the timing
    for (auto _ : state) target.render();
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["texts"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_OffscreenFrame)
    ->Args({0, 0})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Args({2000, 200})
    ->Unit(benchmark::kMillisecond);
}  // namespace
