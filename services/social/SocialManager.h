/*
 * Keeps a map from kind to platform and routes each call by kind to the platform found there.
 * createPlatform fills the map; the other calls go through platform(). For a kind with no living
 * platform, queries give false or null, login and photo requests answer their callback at once,
 * and logout does nothing. The guest user is held apart from the map and belongs to no platform.
 */
#pragma once
// One manager over the game's sign-in platforms, each a child object of the
// manager's, registered under its kind (one per kind).
//   class GameSocialManager : public TLib::SocialManager<GameSocialManager> ...
#include <map>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/base/TypeName.h"
#include "services/social/SocialPlatform.h"

namespace TLib {

template <class T>
class SocialManager : public ComponentSingleton<T> {
public:
    using ePlatform = SocialPlatform::ePlatform;

    // Made on an object named after P under the manager's, then initialised;
    // a kind already registered keeps its platform (answered when it is a P).
    template <class P>
    P* createPlatform(SocialPlatform::InitCallback initCallback) {
        std::string name = typeName<P>();
        // For a type name "TLib::SocialGoogle" the last "::" is at 4, so six characters go and the
        // object is called SocialGoogle; a name with no scope stays whole.
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
        engine::Entity* e = engine::Entity::create(name);
        if (!e) return nullptr;
        e->setParent(this->entity(), false);
        e->transform()->setLocalPosition({0, 0, 0});
        P* platform = e->template addComponent<P>();
        if (!platform) return nullptr;
        // The kind comes from a virtual call on the component, so the object has to exist before a
        // duplicate can be noticed; the new one is then destroyed and the first kept.
        const ePlatform kind = platform->type();
        if (auto it = m_platforms.find(kind); it != m_platforms.end() && it->second) {
            engine::destroyImmediate(e);
            // The cast gives null when the kind is held by a platform of another class.
            // initCallback is not called on this path.
            return dynamic_cast<P*>(it->second.get());
        }
        // Registered before initialize, so a callback that fires during it can already find the
        // platform through the manager.
        m_platforms[kind] = engine::Ref<SocialPlatform>(platform);
        platform->initialize(std::move(initCallback));
        return platform;
    }

    template <class P>
    P* getPlatform(ePlatform type) const {
        return dynamic_cast<P*>(platform(type));
    }
    bool existPlatform(ePlatform type) const { return platform(type) != nullptr; }
    bool isLoggedIn(ePlatform type) const {
        SocialPlatform* p = platform(type);
        return p && p->isLoggedIn();
    }
    bool isInitialized(ePlatform type) const {
        SocialPlatform* p = platform(type);
        return p && p->isInitialized();
    }

    virtual void login(ePlatform type, SocialPlatform::LoginCallback callback) {
        if (SocialPlatform* p = platform(type)) {
            p->login(std::move(callback));
            return;
        }
        if (callback) callback(false, "");
    }
    virtual void logout(ePlatform type) {
        if (SocialPlatform* p = platform(type)) p->logout();
    }
    std::shared_ptr<SocialUser> getUser(ePlatform type) const {
        SocialPlatform* p = platform(type);
        return p ? p->user() : nullptr;
    }
    virtual void downloadFriendProfilePhotos(ePlatform type, SocialPlatform::Caller caller, int count,
                                             SocialPlatform::PhotoCallback callback) {
        if (SocialPlatform* p = platform(type)) {
            p->downloadFriendProfilePhotos(caller, count, std::move(callback));
            return;
        }
        if (callback) callback(nullptr, 0, 0, 0.f);
    }
    void stopDownloadFriendProfilePhotosCoroutin(ePlatform type) {
        if (SocialPlatform* p = platform(type)) p->stopDownloadFriendProfilePhotosCoroutin();
    }

    void loginGuest() { m_guest = std::make_shared<SocialUser>(ePlatform::Guest, "guest", "guest", std::string(), false); }
    const std::shared_ptr<SocialUser>& guest() const { return m_guest; }

protected:
    // Null both for a kind never registered and for one whose platform object is gone. The second
    // case is why createPlatform also tests it->second and lets a new platform take over such an
    // entry.
    SocialPlatform* platform(ePlatform type) const {
        auto it = m_platforms.find(type);
        return it == m_platforms.end() ? nullptr : it->second.get();
    }

    std::map<ePlatform, engine::Ref<SocialPlatform>> m_platforms;
    std::shared_ptr<SocialUser> m_guest;
};

}  // namespace TLib
