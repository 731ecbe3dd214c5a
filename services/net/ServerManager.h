#pragma once
// The request queue: requests are queued in order and one a frame is handed
// to its server, with the manager as the runner of the server's frame tasks.
// A request that cannot go (no such server, an invalid packet such as
// protocol 0) is not queued; its callback gets an error -1 on the next frame.
//
//     class GameServerManager : public TLib::ServerManager<GameServerManager> {};
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "services/net/Server.h"

namespace TLib {

class ServerManagerCore {
public:
    enum class eType : int { Virtual = 1, Real = 2 };
    struct Request {
        int protocol = 0;
        std::string packet;
        eType serverType = eType::Virtual;
        Server::Callback callback;
    };

    Server* findServer(eType type) const;
    void addServer(eType type, std::unique_ptr<Server> server, const Server::Crypt* crypt);
    void queue(eType serverType, C2S& c2s, Server::Callback callback);
    // The frame's step: the first queued request to its server, then the refused requests' answers.
    void step(engine::Component* runner);
    void deleteAllDB();
    size_t queued() const { return m_requests.size(); }

private:
    std::deque<Request> m_requests;
    std::map<eType, std::unique_ptr<Server>> m_servers;
    std::vector<Server::Callback> m_refused;
};

template <class T>
class ServerManager : public ComponentSingleton<T> {
public:
    using eType = ServerManagerCore::eType;
    using Request = ServerManagerCore::Request;

    virtual void initialize() {}

    template <class S>
    S* createServer(eType type, const Server::Crypt* crypt = nullptr) {
        if (m_core.findServer(type)) {
            Console::error("Duplicated server type {0}", static_cast<int>(type));
            return nullptr;
        }
        auto server = std::make_unique<S>();
        S* raw = server.get();
        m_core.addServer(type, std::move(server), crypt);
        return raw;
    }
    template <class S>
    S* getServer(eType type) const {
        return dynamic_cast<S*>(m_core.findServer(type));
    }

    virtual void request(eType serverType, C2S& c2s, Server::Callback callback) {
        m_core.queue(serverType, c2s, std::move(callback));
    }
    void deleteAllDB() { m_core.deleteAllDB(); }
    size_t queued() const { return m_core.queued(); }

    void update() override { m_core.step(this); }

private:
    ServerManagerCore m_core;
};

}  // namespace TLib
