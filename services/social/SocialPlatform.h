/*
 * Supplies the shared state and the fallbacks that concrete platforms build on. By default nothing
 * is logged in or initialised, and login, initPlatform and getFriends answer nobody, so a platform
 * overrides those it can serve. setUser and setFriends take in the results of a login and a friend
 * request; the photo requests for friends then work from that list.
 */
#pragma once
// The base of every sign-in platform: a component that knows its kind, its
// signed-in player, the player's friends (a name is a friend's key) and how
// to fetch profile pictures. Lives as a child of the social manager's object.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "services/social/SocialUser.h"

namespace TLib {

// Being a component, it lives on an entity and runs its downloads through startRoutine. A Caller
// is a Ref to the entity that asked; it tests false once that entity is gone, which ends the
// progress and success reports.
class SocialPlatform : public engine::Component {
public:
    using ePlatform = TLib::ePlatform;
    using InitCallback = std::function<void(bool initialized, bool loggedIn)>;
    using LoginCallback = std::function<void(bool success, const std::string& error)>;
    // (user or null, current number, total number, progress 0..1)
    using PhotoCallback = std::function<void(std::shared_ptr<SocialUser> user, int current, int total, float progress)>;
    using FriendsCallback = std::function<void(bool success)>;
    using Caller = engine::Ref<engine::Entity>;

    virtual ePlatform type() const { return ePlatform::None; }
    virtual bool isLoggedIn() const { return false; }
    virtual bool isInitialized() const { return false; }
    virtual void initialize(InitCallback callback);
    virtual void initPlatform() {}
    virtual void downloadFriendProfilePhotos(Caller caller, int count, PhotoCallback callback);
    virtual void downloadFriendProfilePhoto(int friendIndex, Caller caller, PhotoCallback callback);
    virtual void login(LoginCallback callback) { m_loginCallback = std::move(callback); }
    virtual void logout() {}
    virtual void getFriends(int limitCount, FriendsCallback callback);
    virtual void getInvatableFriends(FriendsCallback callback);

    const std::shared_ptr<SocialUser>& user() const { return m_user; }
    // 0 both for an absent list and for an empty one; m_friends itself tells the two apart.
    int friendCount() const { return m_friends ? static_cast<int>(m_friends->size()) : 0; }
    const std::vector<std::string>& friendNames() const { return m_friendNames; }
    void setUser(std::shared_ptr<SocialUser> user);
    // Both lists must have the same length and order: the name at index 2 belongs to the friend at
    // index 2. They are taken as given, with no check.
    void setFriends(std::vector<std::shared_ptr<SocialUser>> friends, std::vector<std::string> names);
    void addFriend(std::shared_ptr<SocialUser> user, const std::string& name);
    void addFriend(ePlatform platform, const std::string& id, const std::string& name,
                   std::shared_ptr<engine::Sprite> sprite, bool isBot);
    int friendNameToIndex(const std::string& name) const;
    std::shared_ptr<SocialUser> getFriend(int friendIndex) const;
    void downloadFriendProfilePhoto(const std::string& friendName, Caller caller, PhotoCallback callback);
    engine::RoutineHandle downloadProfilePhoto(std::shared_ptr<SocialUser> user, Caller caller,
                                               PhotoCallback callback);
    void stopDownloadFriendProfilePhotosCoroutin();
    void forEachFriend(const std::function<void(const std::shared_ptr<SocialUser>&)>& callback) const;

protected:
    std::shared_ptr<SocialUser> m_user;
    std::vector<std::string> m_friendNames;
    std::optional<std::vector<std::shared_ptr<SocialUser>>> m_friends;  // absent until a list was set
    // Kept so that a new request for the friends' photos can stop the walk of the last one before
    // it starts its own.
    engine::RoutineHandle m_coDownLoadFriendProfilePhotos;
    InitCallback m_initCallback;
    LoginCallback m_loginCallback;

private:
    engine::Routine coDownLoadFriendProfilePhotos(Caller caller, int count, PhotoCallback callback);
    engine::Routine coDownloadPhoto(std::shared_ptr<SocialUser> user, Caller caller, int current, int total,
                                    PhotoCallback callback);
};

}  // namespace TLib
