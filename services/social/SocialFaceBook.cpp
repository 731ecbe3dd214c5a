/*
 * Stores login and friend requests as callbacks, and turns two SDK events into an answer to the
 * init callback and a hold on game time.
 */
#include "services/social/SocialFaceBook.h"

#include "engine/time/TimeStop.h"
#include "framework/core/console/Console.h"
#include "framework/core/console/StringFormat.h"

namespace TLib {

void SocialFaceBook::login(LoginCallback callback) {
    Console::assertion(static_cast<bool>(callback), "callback is null");
    m_loginCallback = std::move(callback);
}

void SocialFaceBook::getFriends(int /*limitCount*/, FriendsCallback callback) { m_friendsCallback = std::move(callback); }

void SocialFaceBook::initCompleteCallback() {
    const std::string logMessage =
        format("OnInitCompleteCalled IsLoggedIn='{0}' IsInitialized='{1}'", isLoggedIn(), isInitialized());
    Console::debug("FaceBook OnInitComplete() status : {0}, LastResponse {1}, logMessage {2}",
                   std::string("Success - Check log for details"),
                   std::string("Success Response: OnInitComplete Called\n"), logMessage);
    // m_initCallback was stored by SocialPlatform::initialize; it takes initialized first, then
    // logged in, the reverse of the log line above.
    if (m_initCallback) m_initCallback(isInitialized(), isLoggedIn());
}

void SocialFaceBook::hideEngineCallback(bool isGameShown) {
    Console::debug(isGameShown ? "FaceBook : the game is shown" : "FaceBook : the game is hidden");
    // Hold and release must use the same name, or the time stop taken when the game is hidden
    // would stay on after it is shown.
    if (isGameShown) engine::TimeStop::releaseNamed("SocialOverlay");
    else engine::TimeStop::holdNamed("SocialOverlay");
}

}  // namespace TLib
