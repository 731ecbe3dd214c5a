/*
 * Forwards sign-in, friends, scores and achievements to the engine's active social service, and
 * turns profiles into SocialUser objects kept by the SocialPlatform base. The answers to login and
 * getFriends first look the platform up through a Ref and drop out if it is gone. They store the
 * result before they tell the caller, so the caller can read user() or the friend list at once.
 */
#include "services/social/SocialGoogleApple.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/platform/Social.h"
#include "framework/core/console/Console.h"

namespace TLib {

// Asks the service and not m_user, since a failed login also leaves a user behind, the guest.
bool SocialGoogleApple::isLoggedIn() const { return engine::platform::Social::active().authenticated(); }

void SocialGoogleApple::login(LoginCallback callback) {
    Console::trace("Social Authenticate");
    engine::Ref<SocialGoogleApple> self(this);
    engine::platform::Social::active().authenticate([self, callback](bool success, const std::string& error) {
        SocialGoogleApple* platform = self.get();
        if (!platform) return;  // the platform went with its manager
        Console::trace("Social Authenticate success {0}", success);
        if (success) {
            platform->setPlatformUser();
            if (callback) callback(true, "");
            return;
        }
        platform->setNotLoginPlatformUser();
        if (callback) callback(false, error);
    });
}

void SocialGoogleApple::setPlatformUser() {
    const engine::platform::SocialProfile local = engine::platform::Social::active().localUser();
    setUser(std::make_shared<SocialUser>(type(), local.id, local.userName, getUserImageUrl(), false));
}

void SocialGoogleApple::setNotLoginPlatformUser() {
    // The range starts at the smallest eight-digit number, so the id needs no zero padding.
    const int id = engine::Random::range(10000000, 100000000);
    setUser(std::make_shared<SocialUser>(type(), std::to_string(id), "Guest", std::string(), false));
}

void SocialGoogleApple::getFriends(int /*limitCount*/, FriendsCallback callback) {
    engine::Ref<SocialGoogleApple> self(this);
    engine::platform::Social::active().loadFriends(
        [self, callback](bool success, const std::vector<engine::platform::SocialProfile>& profiles) {
            SocialGoogleApple* platform = self.get();
            if (!platform) return;
            // On failure the stored list stays as it was, and the callback still hears false.
            if (success) {
                std::vector<std::shared_ptr<SocialUser>> friends;
                std::vector<std::string> names;
                for (const auto& p : profiles) {
                    auto user = std::make_shared<SocialUser>(platform->type(), p.id, p.userName, std::string(), false);
                    user->setProfilePhotoTexture2D(p.image);
                    // Friends and names grow together in one loop, because friendNameToIndex finds
                    // a position in the names and getFriend uses it in the friends.
                    friends.push_back(std::move(user));
                    names.push_back(p.userName);
                }
                platform->setFriends(std::move(friends), std::move(names));
            }
            if (callback) callback(success);
        });
}

// Answers once, before returning, with no user and progress 1, so a caller waiting for the end of
// the download can go on.
void SocialGoogleApple::downloadFriendProfilePhotos(Caller /*caller*/, int /*count*/, PhotoCallback callback) {
    // The pictures came with the friend list.
    if (callback) callback(nullptr, 1, 1, 1.f);
}

void SocialGoogleApple::showLeaderboardUI() { engine::platform::Social::active().showLeaderboardUI(); }
void SocialGoogleApple::showAchievementsUI() { engine::platform::Social::active().showAchievementsUI(); }

void SocialGoogleApple::setAchievement(const std::string& id, double progress, std::function<void(bool)> callback) {
    engine::platform::Social::active().reportProgress(id, progress, std::move(callback));
}

void SocialGoogleApple::setLeaderboard(int64_t score, const std::string& board, std::function<void(bool)> callback) {
    engine::platform::Social::active().reportScore(score, board, std::move(callback));
}

}  // namespace TLib
