// Profile pictures fetched from their addresses (served on loopback): the
// picture becomes the user's sprite, progress is reported while it comes,
// and a picture that fails or does not decode answers no user.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "services/social/SocialGoogleApple.h"
#include "tests/engine/platform/LoopbackServer.h"

using TLib::ePlatform;
using TLib::SocialUser;

namespace {

// One call of the photo callback, kept whole so that progress reports and final answers can be
// told apart afterwards by total.
struct Photo {
    std::shared_ptr<SocialUser> user;
    int current, total;
    float progress;
};

}  // namespace

TEST(SocialPhotoLoopback, APictureBecomesTheUsersSpriteAndAFailureAnswersNoUser) {
    engine::testing::Harness h;
    engine::Texture2D image(3, 2);
    const std::vector<uint8_t> png = image.encodeToPNG();
    // Declared after png, which a handler captures by reference, so the server is destroyed before
    // the bytes it serves.
    loopback::Server<> server;
    server.routes().Get("/ok.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server.routes().Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("not a picture", "image/png");
    });
    const std::string base = server.start();
    ASSERT_FALSE(base.empty());
    // Replaces the global web client with one that makes real transfers; the last line of the test
    // takes it out again.
    engine::platform::WebRequests::set(std::make_shared<engine::platform::CurlWebRequests>());

    engine::Entity* caller = engine::Entity::create("Caller");
    auto* platform = engine::Entity::create("P")->addComponent<TLib::SocialGoogle>();
    platform->addFriend(std::make_shared<SocialUser>(ePlatform::Google, "1", "Ana", base + "/ok.png", false), "Ana");
    platform->addFriend(std::make_shared<SocialUser>(ePlatform::Google, "2", "Bo", base + "/broken.png", false),
                        "Bo");
    // No route is registered for this name, so the server answers 404. The friend before it gets a
    // successful response whose body is no picture.
    platform->addFriend(std::make_shared<SocialUser>(ePlatform::Google, "3", "Cy", base + "/missing.png", false),
                        "Cy");
    std::vector<Photo> photos;
    engine::testing::LogCapture log;
    // The qualified name calls the base class directly and skips the override in SocialGoogle,
    // which would answer without fetching.
    platform->TLib::SocialPlatform::downloadFriendProfilePhotos(
        engine::Ref<engine::Entity>(caller), 3,
        [&](std::shared_ptr<SocialUser> u, int c, int t, float p) { photos.push_back({std::move(u), c, t, p}); });
    std::vector<Photo> finals;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The transfers take real time, so frames are run until all three have ended or five seconds
    // have passed. The short sleep keeps the loop from spinning through frames while the network
    // works.
    while (std::chrono::steady_clock::now() < end) {
        // Rebuilt from all photos on each pass, so a final answer is not counted twice.
        finals.clear();
        for (const auto& p : photos)
            if (p.total != 0) finals.push_back(p);
        if (finals.size() == 3) break;
        h.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(finals.size(), 3u);
    // Downloads may end in any order; sorting by number puts each answer at the index of its
    // friend.
    std::sort(finals.begin(), finals.end(), [](const Photo& a, const Photo& b) { return a.current < b.current; });
    EXPECT_EQ(finals[0].user, platform->getFriend(0));
    EXPECT_EQ(finals[0].progress, 1.f);
    ASSERT_NE(platform->getFriend(0)->profilePhotoSprite(), nullptr);
    EXPECT_EQ(platform->getFriend(0)->profilePhotoSprite()->texture()->width(), 3);
    // A picture that does not decode and one that is missing are answered alike: no user and no
    // progress, but still counted in the total of 3.
    for (int i : {1, 2}) {
        EXPECT_EQ(finals[i].user, nullptr);
        EXPECT_EQ(finals[i].progress, 0.f);
        EXPECT_EQ(finals[i].total, 3);
        EXPECT_EQ(platform->getFriend(i)->profilePhotoSprite(), nullptr);
    }
    EXPECT_EQ(log.count("Failed download profile photo, error"), 2u);
    // While they came, progress went out as (no user, 0 of 0).
    EXPECT_GT(photos.size(), finals.size());
    for (const auto& p : photos) {
        if (p.total == 0) {
            EXPECT_EQ(p.user, nullptr);
            EXPECT_EQ(p.current, 0);
        }
    }

    // Already drawn: answered at once, nothing fetched again.
    engine::platform::WebRequests::current().clearRecorded();
    photos.clear();
    platform->downloadFriendProfilePhoto("Ana", engine::Ref<engine::Entity>(caller),
                                         [&](std::shared_ptr<SocialUser> u, int c, int t, float p) {
                                             photos.push_back({std::move(u), c, t, p});
                                         });
    // No frame was run after the call, so the answer came from inside it.
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].user, platform->getFriend(0));
    EXPECT_TRUE(engine::platform::WebRequests::current().recorded().empty());
    engine::platform::WebRequests::set(nullptr);
}
