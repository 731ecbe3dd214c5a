#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, run on a thread of its
// own for one test, with a helper that runs frames until a request is answered.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/AsyncOperation.h"
#include "engine/testing/Harness.h"

namespace loopback {

template <class S = httplib::Server>
class Server {
public:
    template <class... A>
    explicit Server(A&&... args) : m_server(std::forward<A>(args)...) {}
    ~Server() { stop(); }

    S& routes() { return m_server; }
    // Binds and serves; the address to prefix paths with, "" when it could not bind.
    std::string start(const std::string& scheme = "http") {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) return {};
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 200 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return scheme + "://127.0.0.1:" + std::to_string(m_port);
    }
    void stop() {
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    S m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Runs frames (with a little real time between them) until the operation is done.
inline bool runUntilDone(engine::testing::Harness& h, const std::shared_ptr<engine::AsyncOperation>& op,
                         double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
        h.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return op->isDone();
}

}  // namespace loopback
