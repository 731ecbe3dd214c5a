#pragma once
// The platform over the engine's social interface (the phone's game
// service): its local user signs in, its friends come with their pictures.
// SocialGoogle and SocialApple are the same platform under their kinds.
#include <cstdint>
#include <functional>
#include <string>

#include "services/social/SocialPlatform.h"

namespace TLib {

class SocialGoogleApple : public SocialPlatform {
public:
    bool isLoggedIn() const override;
    // The engine's social interface needs no set-up: nothing is called back.
    void initialize(InitCallback /*callback*/) override {}
    void login(LoginCallback callback) override;
    void getFriends(int limitCount, FriendsCallback callback) override;
    void downloadFriendProfilePhotos(Caller caller, int count, PhotoCallback callback) override;

    virtual void setPlatformUser();
    // A guest of this platform with an eight-digit random id.
    virtual void setNotLoginPlatformUser();
    virtual std::string getUserImageUrl() { return ""; }

    void showLeaderboardUI();
    void showAchievementsUI();
    void setAchievement(const std::string& id, double progress, std::function<void(bool)> callback);
    void setLeaderboard(int64_t score, const std::string& board, std::function<void(bool)> callback);
};

class SocialGoogle : public SocialGoogleApple {
public:
    ePlatform type() const override { return ePlatform::Google; }
};

class SocialApple : public SocialGoogleApple {
public:
    ePlatform type() const override { return ePlatform::Apple; }
    void setPlatformUser() override { SocialGoogleApple::setPlatformUser(); }
};

}  // namespace TLib
