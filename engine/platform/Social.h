#pragma once
// The engine's social interface: the local user (authentication, id, name),
// its friends, and the leaderboard and achievement screens and reports.
// Which service answers is chosen by whoever activates one; until then the
// inactive service answers every request as a failure. Answers always come
// on a later frame, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::platform {

struct SocialProfile {
    std::string id;
    std::string userName;
    std::shared_ptr<Texture2D> image;  // null when the service has no picture
};

class SocialService {
public:
    using AuthenticateCallback = std::function<void(bool success, const std::string& error)>;
    using FriendsCallback = std::function<void(bool success, const std::vector<SocialProfile>& friends)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~SocialService() = default;

    virtual void authenticate(AuthenticateCallback callback) = 0;
    virtual bool authenticated() const = 0;
    virtual SocialProfile localUser() const = 0;
    virtual void loadFriends(FriendsCallback callback);
    virtual void showLeaderboardUI() {}
    virtual void showAchievementsUI() {}
    virtual void reportProgress(const std::string& achievementId, double progress, ReportCallback callback);
    virtual void reportScore(int64_t score, const std::string& board, ReportCallback callback);
};

class Social {
public:
    static SocialService& active();
    static std::shared_ptr<SocialService> activeShared();
    // nullptr puts the inactive service back.
    static void activate(std::shared_ptr<SocialService> service);
};

}  // namespace engine::platform
