#pragma once
// The real server: a request is posted as JSON to the game's server address
// through the engine's web requests (libcurl, polled each frame), and the
// answer is parsed by the response class registered for its protocol. Every
// answer reaches the callback on the main thread. HTTPS is on by default
// (peer and host verified by the web-request service); with it on, an
// address that is not https is refused.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "services/net/Server.h"

namespace TLib {

class RealProtocolParser {
public:
    using Parser = std::function<std::shared_ptr<S2C>(const nlohmann::ordered_json&)>;

    template <class T>
    void addParser(int protocol) {
        add(protocol, [](const nlohmann::ordered_json& j) -> std::shared_ptr<S2C> {
            auto p = std::make_shared<T>();
            p->read(j);
            return p;
        });
    }
    void add(int protocol, Parser parser);
    bool has(int protocol) const { return m_parsers.count(protocol) != 0; }
    // nullptr when the text is not JSON of the class, or no class is registered.
    std::shared_ptr<S2C> parse(int protocol, const std::string& text) const;

private:
    std::map<int, Parser> m_parsers;
};

class RealServer : public Server {
public:
    struct PacketData {
        std::string data;
    };

    template <class T>
    void addProtocolParser(int protocol) {
        m_protocolParser.addParser<T>(protocol);
    }

    void process(int protocolType, const std::string& packet, engine::Component* runner, Callback callback) override;

    virtual void recvSuccess(int protocol, const std::string& text, const Callback& callback);
    virtual void recvError(long statusCode, const Callback& callback);
    virtual void recvError(const std::string& text, const Callback& callback);
    // The server's address; a game's subclass supplies it.
    virtual std::string getUrl() const { return {}; }

    // Time a request may take, real seconds.
    void setTimeout(double seconds) { m_timeoutSeconds = seconds; }

protected:
    RealProtocolParser m_protocolParser;
    bool m_isHttpsAsync = true;  // every request is asynchronous here; kept for subclasses that read it
    bool m_isHttps = true;
    double m_timeoutSeconds = 30.0;
};

}  // namespace TLib
