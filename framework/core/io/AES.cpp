/*
 * Encrypts text into a Base64 envelope and opens it again. Both directions share one routine,
 * which decodes key and vector, picks the cipher by key length and runs OpenSSL over the whole
 * input in one go. Opening has two levels: one returns the raw bytes or nullopt, and the other
 * builds on it and also demands valid UTF-8. The cipher objects are shared by all calls and are
 * looked up on first use.
 */
#include "framework/core/io/AES.h"

#include "framework/core/io/Base64.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace TLib {

namespace {

// Lets the unique_ptr free the context on each way out of crypt, the early returns included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Fetched once and kept: with the plain getters the library looks the cipher up again at every
// initialisation (the 26 saves read at start-up). Kept to the end, as the library's own are.
const EVP_CIPHER* fetched(const char* name, const EVP_CIPHER* (*plain)()) {
    // The plain getter stands in when the fetch finds nothing.
    const EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, name, nullptr);
    return c ? c : plain();
}

// The length is in bytes, after Base64 decoding; other lengths give null. Initialising a
// function's static is thread-safe, so Prepare may run beside a first read.
const EVP_CIPHER* cipherFor(size_t keyLength) {
    switch (keyLength) {
        case 16: {
            static const EVP_CIPHER* const c = fetched("AES-128-CBC", EVP_aes_128_cbc);
            return c;
        }
        case 24: {
            static const EVP_CIPHER* const c = fetched("AES-192-CBC", EVP_aes_192_cbc);
            return c;
        }
        case 32: {
            static const EVP_CIPHER* const c = fetched("AES-256-CBC", EVP_aes_256_cbc);
            return c;
        }
        default: return nullptr;
    }
}

std::optional<std::vector<uint8_t>> crypt(bool encrypt, const uint8_t* input, size_t size, std::string_view iv,
                                          std::string_view key) {
    auto ivBytes = Base64::decode(iv);
    auto keyBytes = Base64::decode(key);
    // CBC needs a vector of exactly one AES block, which is 16 bytes.
    if (!ivBytes || !keyBytes || ivBytes->size() != 16) return std::nullopt;
    const EVP_CIPHER* cipher = cipherFor(keyBytes->size());
    // OpenSSL takes the length as an int, and the 32 spare bytes keep the padded total within that
    // range too.
    if (!cipher || size > static_cast<size_t>(INT32_MAX - 32)) return std::nullopt;

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes->data(), ivBytes->data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32.
    std::vector<uint8_t> out(size + 16);
    int written = 0, last = 0;
    // The final call writes behind what the update produced. When decrypting it checks the
    // padding, so a wrong key usually fails here.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

// Takes one code point per round: the lead byte gives the length and top bits, and the following
// bytes add six bits each. C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233, or U+00E9. Empty
// input is valid.
bool isValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte in the lead position, or a byte from F8 up.
            return false;
        }
        // Checked before the following bytes are read, so a sequence cut off at the end is refused
        // without reading past it.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}  // namespace

std::string AES::Encode(std::string_view strCryptoText, std::string_view iv, std::string_view key) {
    // Empty text stays empty and is not encrypted, so the caller cannot tell this result from a
    // failure.
    if (strCryptoText.empty()) return {};
    auto cipherBytes =
        crypt(true, reinterpret_cast<const uint8_t*>(strCryptoText.data()), strCryptoText.size(), iv, key);
    if (!cipherBytes) return {};
    return Base64::encode(*cipherBytes);
}

std::optional<std::string> AES::DecodeBytes(std::string_view strCryptoText, std::string_view iv, std::string_view key) {
    if (strCryptoText.empty()) return std::nullopt;
    auto cipherBytes = Base64::decode(strCryptoText);
    if (!cipherBytes || cipherBytes->empty()) return std::nullopt;
    auto plain = crypt(false, cipherBytes->data(), cipherBytes->size(), iv, key);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

bool AES::IsValidText(std::string_view bytes) { return isValidUtf8(bytes); }

void AES::Prepare() {
    // The returned pointers are dropped; the calls matter because they fill the statics in
    // cipherFor.
    for (size_t length : {16, 24, 32}) cipherFor(length);
}

std::string AES::Decode(std::string_view strCryptoText, std::string_view iv, std::string_view key) {
    auto plain = DecodeBytes(strCryptoText, iv, key);
    if (!plain || !isValidUtf8(*plain)) return {};
    // The move is needed because *plain is not a plain local variable, and returning it as such
    // would copy the string.
    return std::move(*plain);
}

}  // namespace TLib
