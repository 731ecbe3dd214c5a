/*
 * Holds the signed-in user and the friend list, and fetches profile pictures in routines. A photo
 * request that has a user to work on ends in coDownloadPhoto, which takes the picture already on
 * the user or downloads, decodes and stores it there. While a download runs, a second routine
 * reports its progress through the same callback. Friends and their names sit in two lists that
 * share their indices, so every change has to touch both.
 */
#include "services/social/SocialPlatform.h"

#include <algorithm>

#include "engine/platform/WebRequest.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "framework/core/console/Console.h"

namespace TLib {

// An uninitialised platform only starts its set-up here; the stored callback is left for the
// platform's own completion handler, as in SocialFaceBook::initCompleteCallback. An initialised
// one answers before returning.
void SocialPlatform::initialize(InitCallback callback) {
    m_initCallback = std::move(callback);
    if (!isInitialized()) {
        initPlatform();
        return;
    }
    if (m_initCallback) m_initCallback(true, isLoggedIn());
}

void SocialPlatform::getFriends(int /*limitCount*/, FriendsCallback /*callback*/) {}
void SocialPlatform::getInvatableFriends(FriendsCallback /*callback*/) {}

void SocialPlatform::setUser(std::shared_ptr<SocialUser> user) {
    Console::trace("setUser");
    Console::assertion(user != nullptr, "user is null");
    Console::assertion(m_user == nullptr, "m_user is not null");
    m_user = std::move(user);
}

void SocialPlatform::setFriends(std::vector<std::shared_ptr<SocialUser>> friends, std::vector<std::string> names) {
    Console::assertion(!m_friends.has_value(), "m_friends is not null");
    m_friends = std::move(friends);
    m_friendNames = std::move(names);
}

void SocialPlatform::addFriend(std::shared_ptr<SocialUser> user, const std::string& name) {
    // The name is the key: a second friend with the same name is dropped, even under another id.
    if (std::find(m_friendNames.begin(), m_friendNames.end(), name) != m_friendNames.end()) return;
    if (!m_friends) m_friends.emplace();
    m_friends->push_back(std::move(user));
    m_friendNames.push_back(name);
}

void SocialPlatform::addFriend(ePlatform platform, const std::string& id, const std::string& name,
                               std::shared_ptr<engine::Sprite> sprite, bool isBot) {
    addFriend(std::make_shared<SocialUser>(platform, id, name, std::move(sprite), isBot), name);
}

int SocialPlatform::friendNameToIndex(const std::string& name) const {
    if (!m_friends) return -1;
    auto it = std::find(m_friendNames.begin(), m_friendNames.end(), name);
    return it == m_friendNames.end() ? -1 : static_cast<int>(it - m_friendNames.begin());
}

std::shared_ptr<SocialUser> SocialPlatform::getFriend(int friendIndex) const {
    Console::assertion(friendIndex >= 0, "friendIndex is negative");
    if (!m_friends || friendIndex < 0) return nullptr;
    if (friendIndex >= static_cast<int>(m_friends->size())) {
        Console::warning("Failed getFriend, friendIndex {0}", friendIndex);
        return nullptr;
    }
    return (*m_friends)[static_cast<size_t>(friendIndex)];
}

void SocialPlatform::forEachFriend(const std::function<void(const std::shared_ptr<SocialUser>&)>& callback) const {
    if (!m_friends || !callback) return;
    // The loop runs over the live list, so the callback must not add friends: growing the vector
    // would invalidate the iterators.
    for (const auto& f : *m_friends) callback(f);
}

// An absent list is answered at once with zeros; a list that is set but empty starts a routine
// that calls nothing back.
void SocialPlatform::downloadFriendProfilePhotos(Caller caller, int count, PhotoCallback callback) {
    if (!m_friends) {
        if (callback) callback(nullptr, 0, 0, 0.f);
        return;
    }
    stopDownloadFriendProfilePhotosCoroutin();
    m_coDownLoadFriendProfilePhotos = startRoutine(coDownLoadFriendProfilePhotos(caller, count, std::move(callback)));
}

void SocialPlatform::stopDownloadFriendProfilePhotosCoroutin() {
    if (m_coDownLoadFriendProfilePhotos) stopRoutine(m_coDownLoadFriendProfilePhotos);
    m_coDownLoadFriendProfilePhotos.reset();
}

engine::Routine SocialPlatform::coDownLoadFriendProfilePhotos(Caller caller, int count, PhotoCallback callback) {
    // With 5 friends and a count of 3, total is 3 and the photos are numbered 1 to 3. One request
    // starts per frame without waiting for the one before, so answers may come out of order; after
    // the last start there is no further frame to wait for.
    const int total = std::min(friendCount(), count);
    for (int i = 0; i < total; ++i) {
        startRoutine(coDownloadPhoto(getFriend(i), caller, i + 1, total, callback));
        if (i + 1 < total) co_await engine::nextFrame();
    }
}

void SocialPlatform::downloadFriendProfilePhoto(int friendIndex, Caller caller, PhotoCallback callback) {
    // An unknown name arrives here as -1 and gets a finished answer with no user. An index past
    // the end goes on to getFriend, whose null makes coDownloadPhoto answer without a user.
    if (friendIndex >= 0 && m_friends) {
        startRoutine(coDownloadPhoto(getFriend(friendIndex), caller, 1, 1, std::move(callback)));
        return;
    }
    if (callback) callback(nullptr, 1, 1, 1.f);
}

void SocialPlatform::downloadFriendProfilePhoto(const std::string& friendName, Caller caller,
                                                PhotoCallback callback) {
    downloadFriendProfilePhoto(friendNameToIndex(friendName), caller, std::move(callback));
}

engine::RoutineHandle SocialPlatform::downloadProfilePhoto(std::shared_ptr<SocialUser> user, Caller caller,
                                                           PhotoCallback callback) {
    return startRoutine(coDownloadPhoto(std::move(user), caller, 1, 1, std::move(callback)));
}

namespace {
// Reports the download's progress every frame while it runs and its caller lives.
engine::Routine coPhotoProgress(std::shared_ptr<engine::platform::WebRequestOperation> request,
                                SocialPlatform::Caller caller, SocialPlatform::PhotoCallback callback) {
    // Progress reports carry no user and 0 of 0, which sets them apart from coDownloadPhoto's own
    // answer with its current and total.
    while (!request->isDone() && caller) {
        if (callback) callback(nullptr, 0, 0, request->progress());
        co_await engine::nextFrame();
    }
}
}  // namespace

engine::Routine SocialPlatform::coDownloadPhoto(std::shared_ptr<SocialUser> user, Caller caller, int current,
                                                int total, PhotoCallback callback) {
    if (!user) {
        if (callback) callback(nullptr, current, total, 0.f);
        co_return;
    }
    if (user->profilePhotoSprite()) {
        if (caller && callback) callback(user, current, total, 1.f);
        co_return;
    }
    if (user->imageUrl().empty()) {
        if (callback) callback(nullptr, current, total, 0.f);
        co_return;
    }
    Console::trace("download friend picture {0}", user->imageUrl());
    auto request = engine::platform::WebRequests::current().send(user->imageUrl());
    startRoutine(coPhotoProgress(request, caller, callback));
    // user and callback are by-value parameters, so the coroutine keeps them alive across this
    // wait.
    co_await request;
    std::string error = request->response().error;
    std::shared_ptr<engine::Texture2D> texture;
    if (error.empty()) {
        texture = engine::decodeImage(request->response().body);
        // A body that gives no texture is turned into an error text, so failed downloads and
        // failed decodes share the one exit below.
        if (!texture) error = "the picture does not decode";
    }
    if (!error.empty()) {
        Console::error("Failed download profile photo, error : {0}", error);
        if (callback) callback(nullptr, current, total, 0.f);
        co_return;
    }
    // The picture is stored even when the caller has gone; only the report of success needs a
    // living caller.
    user->setProfilePhotoTexture2D(texture);
    if (caller && callback) callback(user, current, total, 1.f);
}

}  // namespace TLib
