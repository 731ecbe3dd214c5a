#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TLib {

// The string envelope of the save files, the cloud save and the encrypted
// tables: UTF-8 text, AES-CBC with PKCS#7 padding (AES-128/192/256 by the
// key's length), the cipher bytes as one line of Base64. Key and vector are
// Base64 texts. The empty text is the only sign of failure: neither
// function throws or logs.
class AES {
public:
    static std::string Encode(std::string_view strCryptoText, std::string_view iv, std::string_view key);
    // Also "" when the plain bytes are not valid UTF-8 (a wrong key whose
    // padding happened to check out).
    static std::string Decode(std::string_view strCryptoText, std::string_view iv, std::string_view key);
    // The deciphered bytes, whether or not they are text; nullopt when the
    // envelope does not decrypt (not Base64, another key pair, bad padding).
    // Lets a reader tell a damaged file from one under another key.
    static std::optional<std::string> DecodeBytes(std::string_view strCryptoText, std::string_view iv,
                                                  std::string_view key);
    // Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
    static bool IsValidText(std::string_view bytes);
    // Starts the crypto library and looks its ciphers up now (a couple of milliseconds the first time),
    // so the first save or read does not: start-up calls it on another thread while the tables load.
    static void Prepare();
};

}  // namespace TLib
