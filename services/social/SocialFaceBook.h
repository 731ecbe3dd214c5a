#pragma once
// The social network's platform. No social-network SDK is attached: the
// requests keep their callbacks and nothing answers them.
#include <functional>
#include <string>

#include "services/social/SocialPlatform.h"

namespace TLib {

class SocialFaceBook : public SocialPlatform {
public:
    using UserCallback = std::function<void(bool success)>;

    ePlatform type() const override { return ePlatform::FaceBook; }
    void login(LoginCallback callback) override;
    void getFriends(int limitCount, FriendsCallback callback) override;
    virtual void getUser(UserCallback callback) { m_meCallback = std::move(callback); }
    virtual void getPofilePhoto(UserCallback callback) { m_profilePhotoCallback = std::move(callback); }
    virtual void getInvitableFriends(FriendsCallback callback) { m_friendsCallback = std::move(callback); }

    // The SDK's handlers; nothing calls them while no SDK is attached.
    void initCompleteCallback();
    void hideEngineCallback(bool isGameShown);

protected:
    UserCallback m_meCallback;
    UserCallback m_profilePhotoCallback;
    FriendsCallback m_friendsCallback;
};

// The short-message network's platform: a kind and nothing more.
class SocialTwitter : public SocialPlatform {
public:
    ePlatform type() const override { return ePlatform::Twitter; }
};

class SocialPlatformFriends {};

}  // namespace TLib
