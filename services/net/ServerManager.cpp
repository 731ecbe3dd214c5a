/*
 * Keeps the servers by type and passes requests from queue to step. queue turns the packet into
 * JSON at once, so later changes to the caller's c2s do not reach the request. Refused requests
 * wait in a separate list, and step answers them after it has handled the one queued request.
 */
#include "services/net/ServerManager.h"

namespace TLib {

Server* ServerManagerCore::findServer(eType type) const {
    auto it = m_servers.find(type);
    return it == m_servers.end() ? nullptr : it->second.get();
}

void ServerManagerCore::addServer(eType type, std::unique_ptr<Server> server, const Server::Crypt* crypt) {
    Server* raw = server.get();
    m_servers.emplace(type, std::move(server));
    raw->initialize(crypt);
}

void ServerManagerCore::queue(eType serverType, C2S& c2s, Server::Callback callback) {
    Console::assertion(static_cast<bool>(callback), "callback is null");
    Server* server = findServer(serverType);
    Console::assertion(server != nullptr, "Failed request, server is null");
    // Runs before the validity check, so a server may still fill in the packet, its pid included.
    if (server) server->preprocessPacket(c2s);
    if (!server || !server->isValidPacket(c2s)) {
        if (callback) m_refused.push_back(std::move(callback));
        return;
    }
    Request r{c2s.pid, server->toJson(c2s), serverType, std::move(callback)};
    if (Console::isActive(Console::Debug)) Console::debug("Request {0}", r.packet);
    m_requests.push_back(std::move(r));
}

void ServerManagerCore::step(engine::Component* runner) {
    if (!m_requests.empty()) {
        Request r = std::move(m_requests.front());
        // Removed before processing, so a request whose server throws is not tried again.
        m_requests.pop_front();
        try {
            if (Server* server = findServer(r.serverType)) server->process(r.protocol, r.packet, runner, r.callback);
        } catch (const std::exception& e) {
            Console::exception(e);
        }
    }
    // Taken out of the member first: a callback may queue another refused request, which then
    // waits for the next step instead of changing the list being walked.
    auto refused = std::move(m_refused);
    m_refused.clear();
    for (auto& cb : refused) cb(S2C::createError(-1));
}

void ServerManagerCore::deleteAllDB() {
    for (auto& [type, server] : m_servers) server->deleteAllDB();
}

}  // namespace TLib
