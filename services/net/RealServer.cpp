/*
 * Posts a request's JSON, sealed first when encryption is on, and turns the web answer back into a
 * packet for the callback. process checks and sends, and its completion handler passes the result
 * to recvSuccess or recvError. recvSuccess opens the text if needed and parses it with the parser
 * registered for the protocol, so parsers must be added before answers arrive. Failures after the
 * runner and callback check end in recvError, which answers with error -1.
 */
#include "services/net/RealServer.h"

#include "engine/platform/WebRequest.h"
#include "framework/core/console/Console.h"

namespace TLib {

void RealProtocolParser::add(int protocol, Parser parser) {
    // The first parser for a protocol stays; a second one is logged and dropped.
    if (m_parsers.count(protocol)) {
        Console::error("Duplicated RealProtocolPasert {0}", protocol);
        return;
    }
    m_parsers.emplace(protocol, std::move(parser));
}

std::shared_ptr<S2C> RealProtocolParser::parse(int protocol, const std::string& text) const {
    auto it = m_parsers.find(protocol);
    if (it == m_parsers.end()) return nullptr;
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next check together with arrays and plain values.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return nullptr;
    try {
        // A parser made by addParser throws when a field has the wrong kind; the catch turns that
        // into a failed parse.
        return it->second(j);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

void RealServer::process(int protocolType, const std::string& packet, engine::Component* runner, Callback callback) {
    Server::process(protocolType, packet, runner, callback);
    // The base call only asserts; this return is what stops a request without a runner or
    // callback.
    if (!runner || !callback) return;
    std::string body = packet;
    if (m_isCrypt) {
        // An empty result means sealing failed, so nothing is sent rather than the plain packet.
        // Otherwise the body becomes {"data":"..."} around the Base64 envelope.
        const std::string sealed = encrypt(packet);
        if (sealed.empty()) return recvError(std::string("request could not be encrypted"), callback);
        nlohmann::ordered_json j;
        j["data"] = sealed;
        body = j.dump();
    }
    const std::string url = getUrl();
    if (url.empty()) return recvError(std::string("no server address"), callback);
    // rfind from position 0 is a prefix test, and it is case-sensitive.
    if (m_isHttps && url.rfind("https://", 0) != 0) return recvError(std::string("address is not https"), callback);

    engine::platform::WebRequestOptions options;
    options.method = "POST";
    options.headers = {{"Content-Type", "application/json"}};
    options.body = std::move(body);
    options.timeoutSeconds = m_timeoutSeconds;
    auto op = engine::platform::WebRequests::current().send(url, std::move(options));
    // The answer is the runner's: it goes with the runner, as a frame task would.
    engine::Ref<engine::Component> owner(runner);
    op->onCompleted([this, owner, protocolType, callback](engine::AsyncOperation& done) {
        if (!owner) return;
        const auto& r = static_cast<engine::platform::WebRequestOperation&>(done).response();
        // When an error is set, a non-zero status is reported in place of its text, so a 404 is
        // logged as "statusCode 404".
        if (r.error.empty()) recvSuccess(protocolType, r.text(), callback);
        else if (r.status != 0) recvError(r.status, callback);
        else recvError(r.error, callback);
    });
}

void RealServer::recvSuccess(int protocol, const std::string& received, const Callback& callback) {
    const std::string text = m_isCrypt ? decrypt(received) : received;
    // Bodies may carry the player's data: their size at info level, the text only when debugging a plain link.
    Console::info("recv success : protocol {0}, {1} bytes", protocol, text.size());
    if (!m_isCrypt) Console::debug("recv success : text {0}", text);
    // Must come before the plain empty check, since decrypt returns "" on failure and the log
    // would otherwise blame an empty body.
    if (m_isCrypt && text.empty() && !received.empty()) return recvError(std::string("answer does not open"), callback);
    if (text.empty()) return recvError(std::string("text is empty"), callback);
    if (!m_protocolParser.has(protocol))
        return recvError("no parser for protocol " + std::to_string(protocol), callback);
    auto packet = m_protocolParser.parse(protocol, text);
    if (!packet) return recvError("answer of protocol " + std::to_string(protocol) + " does not parse", callback);
    if (callback) callback(packet);
}

void RealServer::recvError(long statusCode, const Callback& callback) {
    recvError("statusCode " + std::to_string(statusCode), callback);
}

// The cause goes to the log only; the callback sees the same -1 for each of them.
void RealServer::recvError(const std::string& text, const Callback& callback) {
    Console::info("post error : {0}", text);
    if (callback) callback(S2C::createError(-1));
}

}  // namespace TLib
