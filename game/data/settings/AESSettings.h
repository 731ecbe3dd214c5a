#pragma once
// The two key and initialisation-vector pairs of the string cipher, from the
// settings asset "Settings/AESSettings" (Base64 texts). Keys live in the asset,
// never in the code.
#include <string>

#include "engine/json/SchemaFwd.h"

class AESSettings {
public:
    struct Crypto {
        std::string key;
        std::string iv;
        static const engine::json::Schema<Crypto>& schema();
    };

    // Loaded on first access (again after unload()); null when the asset is missing.
    static AESSettings* instance();
    static void unload();

    const Crypto& table() const { return m_table; }
    const Crypto& db() const { return m_db; }

    static const engine::json::Schema<AESSettings>& schema();

private:
    Crypto m_table;
    Crypto m_db;
};
