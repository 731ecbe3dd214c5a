#pragma once
// Base of the request layer's servers. A server takes a request packet's
// JSON and answers its callback with a response packet, on the main thread.
//
// The optional envelope is AES-GCM under the key of the settings (Base64 of
// 16, 24 or 32 bytes) with a fresh random nonce per message, so an answer
// that was tampered with or made under another key does not open. The
// program holds no key of its own.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/net/Packet.h"

namespace TLib {

class Server {
public:
    struct Crypt {
        std::string iv;  // kept for the settings' format; the envelope makes its own nonce
        std::string key;
    };
    using Callback = std::function<void(std::shared_ptr<S2C>)>;

    virtual ~Server() = default;

    virtual void Dispose() {}
    // Keeps a copy of the key when one is given.
    virtual void initialize(const Crypt* crypt);
    // Refuses protocol 0 with an error log.
    virtual bool isValidPacket(const C2S& c2s);
    virtual void process(int protocolType, const std::string& packet, engine::Component* runner, Callback callback);
    virtual void deleteAllDB() {}
    virtual std::string toJson(const Packet& packet) { return packet.toJson(); }
    virtual void outputError(int error);
    virtual void preprocessPacket(C2S& /*c2s*/) {}

    // Base64 of nonce, cipher text and tag; "" when the key is unusable.
    std::string encrypt(const std::string& text) const;
    // "" when the envelope does not open (damaged, tampered, another key).
    std::string decrypt(const std::string& text) const;

    static std::string seal(const std::string& text, const std::string& key);
    static std::string open(const std::string& envelope, const std::string& key);

    bool isCrypt() const { return m_isCrypt; }

protected:
    Crypt m_crypt;
    bool m_isCrypt = false;
};

}  // namespace TLib
