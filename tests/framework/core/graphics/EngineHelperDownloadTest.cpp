/*
 * Downloads images over HTTP from a server on the loopback interface and checks the sprite that
 * reaches the callback. The harness has to keep running frames while a request is under way. One
 * good image, one missing address and one undecodable body are tried, and both failures must still
 * call back, with a null sprite and a line in the log. The request backend is process-wide, so it
 * is set up first and cleared at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "framework/core/graphics/EngineHelper.h"
#include "tests/engine/platform/LoopbackServer.h"

using engine::platform::CurlWebRequests;
using engine::platform::WebRequests;

namespace {

// Adds nothing of its own; it gives downloadTexture the component it takes as its first argument.
class Holder : public engine::Component {};

// A 3 x 2 image whose corners tell its orientation.
std::string pngBytes() {
    engine::Texture2D t(3, 2);
    // Red grows with x and green with y, so (0, 0) is black and (2, 1) has both at 1. An image
    // turned upside down would show up in the green channel.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t.setPixel(x, y, engine::Color{x / 2.f, static_cast<float>(y), 0.f, 1.f});
    auto bytes = t.encodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(EngineHelperDownload, ImageBecomesASpriteOverTheWholeTextureAndFailuresLogAndGiveNone) {
    engine::testing::Harness h;
    engine::testing::LogCapture log;
    loopback::Server<> server;
    const std::string png = pngBytes();
    server.routes().Get("/fish.png",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.routes().Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("not an image", "image/png");
    });
    const std::string base = server.start();
    // Without an address there is nothing to request, so the test stops here.
    ASSERT_FALSE(base.empty());
    WebRequests::set(std::make_shared<CurlWebRequests>());
    auto* holder = engine::Entity::create("Holder")->addComponent<Holder>();

    struct Got {
        bool called = false;
        std::shared_ptr<engine::Sprite> sprite;
    };
    // The callback holds its own share of the result, so an answer that comes after the wait was
    // given up still writes to a live object.
    auto download = [&](const std::string& url) {
        auto got = std::make_shared<Got>();
        TLib::EngineHelper::downloadTexture(holder, url, [got](std::shared_ptr<engine::Sprite> s) {
            got->called = true;
            got->sprite = std::move(s);
        });
        // Bounds the wait: 2000 rounds with a 2 ms pause each last at least four seconds. After
        // that the flag is still false, and the caller's ASSERT reports it.
        for (int i = 0; i < 2000 && !got->called; ++i) {
            h.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    };

    auto fish = download(base + "/fish.png");
    ASSERT_TRUE(fish->called);
    ASSERT_NE(fish->sprite, nullptr);
    ASSERT_NE(fish->sprite->texture(), nullptr);
    EXPECT_EQ(fish->sprite->texture()->width(), 3);
    EXPECT_EQ(fish->sprite->texture()->height(), 2);
    EXPECT_EQ(fish->sprite->rect(), (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(fish->sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
    // The corner farthest from the origin was written with red 2 / 2 and green 1. The tolerance of
    // 0.01 covers the rounding to 8-bit channels, whose step is 1 / 255.
    const engine::Color top = fish->sprite->texture()->getPixel(2, 1);
    EXPECT_NEAR(top.r, 1.f, 0.01f);
    EXPECT_NEAR(top.g, 1.f, 0.01f);
    EXPECT_NEAR(fish->sprite->texture()->getPixel(0, 0).g, 0.f, 0.01f);

    // No route matches this path, so the server answers 404.
    auto missing = download(base + "/nowhere.png");
    ASSERT_TRUE(missing->called);
    EXPECT_EQ(missing->sprite, nullptr);
    EXPECT_TRUE(log.contains("404"));

    // The request itself succeeds here and the body is what fails, so the log must name the
    // address of the bad image.
    auto broken = download(base + "/broken.png");
    ASSERT_TRUE(broken->called);
    EXPECT_EQ(broken->sprite, nullptr);
    EXPECT_TRUE(log.contains("Cannot decode the image at " + base + "/broken.png"));
    WebRequests::set(nullptr);
}
