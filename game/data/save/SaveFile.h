#pragma once
// The save-file envelope: a database's compact JSON, enciphered with the db
// key pair, stored as one line of Base64 with no header or line break. The
// database manager, the older serialisers and the save inspector all read
// and write files through it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Schema.h"
#include "game/data/save/Database.h"

class SaveFile {
public:
    using Registry = engine::json::TypeRegistry<Database>;

    // No database comes near this; a larger file is damage (or not ours) and
    // is refused before it is read, so it cannot exhaust memory.
    static constexpr std::uintmax_t MaxBytes = 16u * 1024u * 1024u;

    // Compact JSON of one database, without type names.
    static std::optional<std::string> writeJson(const Registry& types, const Database& db,
                                                std::string* error = nullptr);
    // AES envelope of a JSON text; "" when the cipher fails (a bad key pair).
    static std::string encodeText(std::string_view json, std::string_view iv, std::string_view key);
    // The JSON object held by an envelope; nullopt with the reason otherwise.
    static std::optional<engine::json::Json> decodeText(std::string_view text, std::string_view iv,
                                                        std::string_view key, std::string* error = nullptr);

    // The bytes of a save file; nullopt with the reason when it is missing,
    // unreadable or larger than MaxBytes.
    static std::optional<std::string> read(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes an envelope atomically; with keepBackup the previous file
    // becomes "<file>.bak".
    static bool write(const std::filesystem::path& file, std::string_view envelope, bool keepBackup);
};
