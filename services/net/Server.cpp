/*
 * Holds the servers' shared checks and the AES-GCM envelope. seal lays out nonce, cipher text and
 * tag in one buffer and encodes it as Base64; open takes the same layout apart, so the two must
 * change together. encrypt and decrypt are these two under the key that initialize stored, so
 * initialize has to run with a key first. Failures come back as an empty string, not as an
 * exception.
 */
#include "services/net/Server.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <vector>

#include "framework/core/console/Console.h"
#include "framework/core/io/AES.h"
#include "framework/core/io/Base64.h"

namespace TLib {
namespace {

constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

// Picks the AES variant from the decoded key's length in bytes, not from its Base64 text; another
// length gives nullptr, which callers treat as an unusable key.
const EVP_CIPHER* gcmFor(size_t keyLength) {
    switch (keyLength) {
        case 16: return EVP_aes_128_gcm();
        case 24: return EVP_aes_192_gcm();
        case 32: return EVP_aes_256_gcm();
        default: return nullptr;
    }
}

// Frees the cipher context on every return path; freeing a null one does nothing.
struct Ctx {
    EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
    ~Ctx() { EVP_CIPHER_CTX_free(p); }
};

}  // namespace

// A null crypt leaves the stored settings as they are.
void Server::initialize(const Crypt* crypt) {
    if (crypt) m_crypt = *crypt;
}

bool Server::isValidPacket(const C2S& c2s) {
    if (c2s.pid == 0) {
        Console::error("Invalid packet, protocol is zero");
        return false;
    }
    return true;
}

void Server::process(int /*protocolType*/, const std::string& /*packet*/, engine::Component* runner,
                     Callback callback) {
    Console::assertion(runner != nullptr, "runner is null");
    Console::assertion(static_cast<bool>(callback), "callback is null");
}

void Server::outputError(int error) { Console::error("Protocol error {0}", error); }

std::string Server::encrypt(const std::string& text) const { return seal(text, m_crypt.key); }
std::string Server::decrypt(const std::string& text) const { return open(text, m_crypt.key); }

std::string Server::seal(const std::string& text, const std::string& key) {
    auto keyBytes = Base64::decode(key);
    const EVP_CIPHER* cipher = keyBytes ? gcmFor(keyBytes->size()) : nullptr;
    // OpenSSL takes lengths as int, so longer texts are refused before the cast below.
    if (!cipher || text.size() > static_cast<size_t>(INT32_MAX - 64)) return "";
    // GCM does not pad, so the size is known in advance: a 5-byte text takes 12 + 5 + 16 = 33
    // bytes, or 44 Base64 characters.
    std::vector<uint8_t> out(kNonceBytes + text.size() + kTagBytes);
    // A nonce must not repeat under one key in GCM, so sealing stops if no random bytes can be
    // had.
    if (RAND_bytes(out.data(), kNonceBytes) != 1) return "";
    Ctx ctx;
    int len = 0, fin = 0;
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The tag
    // can be read only after the final step.
    if (!ctx.p || EVP_EncryptInit_ex(ctx.p, cipher, nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.p, nullptr, nullptr, keyBytes->data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.p, out.data() + kNonceBytes, &len, reinterpret_cast<const uint8_t*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.p, out.data() + kNonceBytes + len, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_GET_TAG, kTagBytes, out.data() + kNonceBytes + len + fin) != 1)
        return "";
    return Base64::encode(out);
}

std::string Server::open(const std::string& envelope, const std::string& key) {
    auto keyBytes = Base64::decode(key);
    auto in = Base64::decode(envelope);
    const EVP_CIPHER* cipher = keyBytes ? gcmFor(keyBytes->size()) : nullptr;
    // The smallest envelope is 28 bytes, nonce and tag around an empty text; this also keeps
    // cipherLen from going negative.
    if (!cipher || !in || in->size() < static_cast<size_t>(kNonceBytes + kTagBytes)) return "";
    const int cipherLen = static_cast<int>(in->size()) - kNonceBytes - kTagBytes;
    // The extra byte keeps the buffer non-empty when cipherLen is 0.
    std::vector<uint8_t> plain(static_cast<size_t>(cipherLen) + 1);
    std::vector<uint8_t> tag(in->end() - kTagBytes, in->end());
    Ctx ctx;
    int len = 0, fin = 0;
    // The final call checks the tag, so the tag must be set before it and the decrypted bytes must
    // not be used until it succeeds.
    if (!ctx.p || EVP_DecryptInit_ex(ctx.p, cipher, nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.p, nullptr, nullptr, keyBytes->data(), in->data()) != 1 ||
        EVP_DecryptUpdate(ctx.p, plain.data(), &len, in->data() + kNonceBytes, cipherLen) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.p, plain.data() + len, &fin) != 1)
        return "";
    std::string text(plain.begin(), plain.begin() + len + fin);
    // Text that opens but fails IsValidText is dropped too. An envelope of an empty text also
    // gives "", which callers cannot tell from a failure.
    return AES::IsValidText(text) ? text : "";
}

}  // namespace TLib
