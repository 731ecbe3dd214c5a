// The library's social layer: friends by name, the numbering of picture
// downloads, and the manager's platforms by kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "services/social/SocialFaceBook.h"
#include "services/social/SocialGoogleApple.h"
#include "services/social/SocialManager.h"

using TLib::ePlatform;
using TLib::SocialPlatform;
using TLib::SocialUser;

namespace {

// An empty subclass is enough to make the template's manager usable without the game's own class.
class TestSocialManager : public TLib::SocialManager<TestSocialManager> {};

struct Photo {
    std::shared_ptr<SocialUser> user;
    int current, total;
    float progress;
};

// The callback keeps a reference to the vector, so the vector has to outlive every download it is
// passed to.
SocialPlatform::PhotoCallback record(std::vector<Photo>& out) {
    return [&out](std::shared_ptr<SocialUser> u, int c, int t, float p) { out.push_back({std::move(u), c, t, p}); };
}

// A user built with this sprite already has its picture, so the download code can answer for it
// without a web request. The sprite covers the whole 4 by 4 texture.
std::shared_ptr<engine::Sprite> picture() {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    return engine::Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
}

}  // namespace

TEST(SocialPlatform, AFriendIsKeyedByItsName) {
    engine::testing::Harness h;
    auto* platform = engine::Entity::create("P")->addComponent<TLib::SocialGoogle>();
    EXPECT_EQ(platform->friendNameToIndex("Ana"), -1) << "no list yet";
    EXPECT_EQ(platform->getFriend(0), nullptr);
    platform->addFriend(ePlatform::Google, "1", "Ana", nullptr, false);
    // The second "Ana" is dropped although its id differs: the count ends at 2 and "Bo" gets index
    // 1, not 2.
    platform->addFriend(ePlatform::Google, "2", "Ana", nullptr, false);
    platform->addFriend(ePlatform::Google, "3", "Bo", nullptr, true);
    EXPECT_EQ(platform->friendCount(), 2);
    EXPECT_EQ(platform->friendNames(), (std::vector<std::string>{"Ana", "Bo"}));
    EXPECT_EQ(platform->getFriend(0)->id(), "1") << "the first of a name stays";
    EXPECT_EQ(platform->friendNameToIndex("Bo"), 1);
    EXPECT_TRUE(platform->getFriend(1)->isBot());
    // Two friends have indices 0 and 1, so 2 is the first one past the list; it gives null and a
    // log line instead of failing.
    engine::testing::LogCapture log;
    EXPECT_EQ(platform->getFriend(2), nullptr);
    EXPECT_TRUE(log.contains("Failed getFriend, friendIndex 2"));
}

// Five pictures asked of three friends: three tasks, one a frame, numbered 1 to 3 of 3.
TEST(SocialPlatform, FriendPicturesAreNumberedOverTheFriendsThereAre) {
    engine::testing::Harness h;
    engine::Entity* caller = engine::Entity::create("Caller");
    auto* platform = engine::Entity::create("P")->addComponent<TLib::SocialGoogle>();
    for (const char* name : {"Ana", "Bo", "Cy"}) platform->addFriend(ePlatform::Google, name, name, picture(), false);
    std::vector<Photo> photos;
    // Called on the base class by name, since SocialGoogle overrides it. The five asked for are
    // cut to the three friends there are, and the total reported is 3, not 5.
    platform->SocialPlatform::downloadFriendProfilePhotos(engine::Ref<engine::Entity>(caller), 5, record(photos));
    ASSERT_EQ(photos.size(), 1u) << "the first task starts at once";
    // Two tasks are left after the one that ran inside the call; five frames are more than they
    // need, so a fourth answer would show up as well.
    h.runFrames(5);
    ASSERT_EQ(photos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(photos[i].user, platform->getFriend(i));
        EXPECT_EQ(photos[i].current, i + 1);
        EXPECT_EQ(photos[i].total, 3);
        EXPECT_EQ(photos[i].progress, 1.f);
    }
    // The game-service platform's pictures came with the list.
    photos.clear();
    // The override is called this time: one answer at once with no user, 1 of 1 and full progress,
    // whatever number was asked for.
    platform->downloadFriendProfilePhotos(engine::Ref<engine::Entity>(caller), 5, record(photos));
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(std::make_tuple(photos[0].user, photos[0].current, photos[0].total, photos[0].progress),
              std::make_tuple(std::shared_ptr<SocialUser>(), 1, 1, 1.f));
}

TEST(SocialPlatform, APictureTaskWithNothingToFetchAnswersAtOnce) {
    engine::testing::Harness h;
    engine::Entity* caller = engine::Entity::create("Caller");
    auto* platform = engine::Entity::create("P")->addComponent<TLib::SocialFaceBook>();
    std::vector<Photo> photos;
    // With no friends the callback still runs, as 0 of 0, so a caller waiting for it is not left
    // hanging.
    platform->downloadFriendProfilePhotos(engine::Ref<engine::Entity>(caller), 3, record(photos));
    ASSERT_EQ(photos.size(), 1u) << "no friend list";
    EXPECT_EQ(std::make_tuple(photos[0].current, photos[0].total, photos[0].progress), std::make_tuple(0, 0, 0.f));

    auto noAddress = std::make_shared<SocialUser>(ePlatform::FaceBook, "1", "A", std::string(), false);
    auto drawn = std::make_shared<SocialUser>(ePlatform::FaceBook, "2", "B", picture(), false);
    photos.clear();
    // The first two have nothing to fetch, a null user and a user without an address, and are
    // answered with no user and progress 0. The third has its picture and is answered with itself
    // and progress 1.
    platform->downloadProfilePhoto(nullptr, engine::Ref<engine::Entity>(caller), record(photos));
    platform->downloadProfilePhoto(noAddress, engine::Ref<engine::Entity>(caller), record(photos));
    platform->downloadProfilePhoto(drawn, engine::Ref<engine::Entity>(caller), record(photos));
    // An empty caller reference means no callback at all, which is why four calls leave only three
    // answers.
    platform->downloadProfilePhoto(drawn, engine::Ref<engine::Entity>(), record(photos));  // the caller is gone
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_EQ(photos[0].user, nullptr);
    EXPECT_EQ(photos[0].progress, 0.f);
    EXPECT_EQ(photos[1].user, nullptr);
    EXPECT_EQ(photos[1].progress, 0.f);
    EXPECT_EQ(photos[2].user, drawn);
    EXPECT_EQ(photos[2].progress, 1.f);
    // A friend index past the list: no user.
    platform->addFriend(noAddress, "A");
    photos.clear();
    // Both indices are outside the list of one friend and give no user, but the progress differs:
    // 4 is past the end and reports 0, while -1, the value friendNameToIndex gives before there is
    // a list, reports 1.
    platform->downloadFriendProfilePhoto(4, engine::Ref<engine::Entity>(caller), record(photos));
    platform->downloadFriendProfilePhoto(-1, engine::Ref<engine::Entity>(caller), record(photos));
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(std::make_tuple(photos[0].user, photos[0].current, photos[0].total, photos[0].progress),
              std::make_tuple(std::shared_ptr<SocialUser>(), 1, 1, 0.f));
    EXPECT_EQ(std::make_tuple(photos[1].user, photos[1].current, photos[1].total, photos[1].progress),
              std::make_tuple(std::shared_ptr<SocialUser>(), 1, 1, 1.f));
}

TEST(SocialManager, EachKindIsMadeOnceUnderTheManager) {
    engine::testing::Harness h;
    auto* manager = TestSocialManager::instance();
    ASSERT_NE(manager, nullptr);
    int inits = 0;
    auto* google = manager->createPlatform<TLib::SocialGoogle>([&](bool, bool) { ++inits; });
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->entity()->parent(), manager->entity());
    EXPECT_EQ(google->entity()->name(), "SocialGoogle");
    // Asking for a kind that exists returns the same object and adds no second child under the
    // manager.
    EXPECT_EQ(manager->createPlatform<TLib::SocialGoogle>(nullptr), google);
    EXPECT_EQ(manager->entity()->children().size(), 1u);
    EXPECT_EQ(inits, 0) << "the game-service platform does not call back";
    EXPECT_TRUE(manager->existPlatform(ePlatform::Google));
    // A platform is found by its kind and then checked against the class asked for: a class it
    // does not have gives null, while its base class, on the next line, gives the same object.
    EXPECT_EQ(manager->getPlatform<TLib::SocialFaceBook>(ePlatform::Google), nullptr) << "not of that class";
    EXPECT_EQ(manager->getPlatform<TLib::SocialGoogleApple>(ePlatform::Google), google);

    // A kind without a platform.
    EXPECT_FALSE(manager->existPlatform(ePlatform::Twitter));
    EXPECT_FALSE(manager->isLoggedIn(ePlatform::Twitter));
    EXPECT_FALSE(manager->isInitialized(ePlatform::Twitter));
    EXPECT_EQ(manager->getUser(ePlatform::Twitter), nullptr);
    // Optional, so that a callback that never ran can be told from one that ran with false and an
    // empty error.
    std::optional<std::pair<bool, std::string>> login;
    manager->login(ePlatform::Twitter, [&](bool ok, const std::string& error) { login.emplace(ok, error); });
    EXPECT_EQ(login, std::make_optional(std::make_pair(false, std::string())));
    std::vector<Photo> photos;
    // The caller is null here, yet the answer still comes: without a platform the manager reports
    // a total of 0 itself.
    manager->downloadFriendProfilePhotos(ePlatform::Twitter, nullptr, 3, record(photos));
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].total, 0);

    EXPECT_EQ(manager->guest(), nullptr);
    // The guest exists only from this call on, and belongs to the manager, not to one of its
    // platforms.
    manager->loginGuest();
    ASSERT_NE(manager->guest(), nullptr);
    EXPECT_EQ(std::make_tuple(manager->guest()->platform(), manager->guest()->id(), manager->guest()->name()),
              std::make_tuple(ePlatform::Guest, std::string("guest"), std::string("guest")));
}

// Nothing is attached behind the social network: its requests are kept and never answered.
TEST(SocialManager, TheSocialNetworksSignInNeverAnswers) {
    engine::testing::Harness h;
    auto* manager = TestSocialManager::instance();
    manager->createPlatform<TLib::SocialFaceBook>(nullptr);
    int answers = 0;
    // The callback is kept without being called, even with a failure, so code that waits for this
    // sign-in needs a time limit of its own.
    manager->login(ePlatform::FaceBook, [&](bool, const std::string&) { ++answers; });
    // Ten frames give a delayed answer time to arrive before the count is checked.
    h.runFrames(10);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(manager->isLoggedIn(ePlatform::FaceBook));
}
