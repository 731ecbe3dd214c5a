/*
 * Keeps one shared slot with the social service in use and fills it with an inactive one whenever
 * nothing else is activated, so callers need no null check. The base class's friend and report
 * requests answer with failure through the main-thread queue, as the inactive sign-in does, and a
 * service overrides the ones it supports.
 */
#include "engine/platform/Social.h"

#include "engine/Application.h"
#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {

// No platform is attached: nobody can sign in.
class InactiveSocial : public SocialService {
public:
    void authenticate(AuthenticateCallback callback) override {
        if (!callback) return;
        Application::postToMainThread([callback] { callback(false, "no social platform is active"); });
    }
    bool authenticated() const override { return false; }
    SocialProfile localUser() const override { return {}; }
};

std::shared_ptr<SocialService>& slot() {
    // Never deleted, so the slot outlives static destruction at exit.
    static auto* s = new std::shared_ptr<SocialService>(std::make_shared<InactiveSocial>());
    return *s;
}

}  // namespace

WM_HARNESS_RESET(Social, [] { Social::activate(nullptr); });

void SocialService::loadFriends(FriendsCallback callback) {
    if (!callback) return;
    Application::postToMainThread([callback] { callback(false, {}); });
}

void SocialService::reportProgress(const std::string&, double, ReportCallback callback) {
    if (!callback) return;
    Application::postToMainThread([callback] { callback(false); });
}

void SocialService::reportScore(int64_t, const std::string&, ReportCallback callback) {
    if (!callback) return;
    Application::postToMainThread([callback] { callback(false); });
}

SocialService& Social::active() { return *slot(); }
// Holding this pointer keeps the service alive across a later activate; the reference from
// active() does not.
std::shared_ptr<SocialService> Social::activeShared() { return slot(); }

void Social::activate(std::shared_ptr<SocialService> service) {
    slot() = service ? std::move(service) : std::make_shared<InactiveSocial>();
}

}  // namespace engine::platform
