/*
 * Turns a database into an encrypted text envelope and back, and moves envelopes to and from disk.
 * Saving runs writeJson(), encodeText(), then write(); loading runs read(), then decodeText(),
 * which yields a JSON object that the caller still has to turn into a database. Nothing is kept
 * between calls, and the reading steps report a failure as nullopt plus an optional reason.
 */
#include "game/data/save/SaveFile.h"

#include <typeindex>

#include "engine/platform/DataFolder.h"
#include "framework/core/io/AES.h"
#include "framework/core/io/Base64.h"

using engine::platform::Files;

std::optional<std::string> SaveFile::writeJson(const Registry& types, const Database& db, std::string* error) {
    // typeid on a reference gives the object's real class, so a UserRodDB passed as a Database is
    // looked up as UserRodDB.
    const auto* entry = types.find(std::type_index(typeid(db)));
    if (!entry) {
        if (error) *error = std::string("class not registered: ") + typeid(db).name();
        return std::nullopt;
    }
    return engine::json::dump(entry->write(db), error);
}

// The iv comes before the key here and in decodeText(); both are string views, so swapped
// arguments would still compile.
std::string SaveFile::encodeText(std::string_view json, std::string_view iv, std::string_view key) {
    return TLib::AES::Encode(json, iv, key);
}

std::optional<engine::json::Json> SaveFile::decodeText(std::string_view text, std::string_view iv, std::string_view key,
                                                       std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<engine::json::Json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("the file is empty");
    // The limit counts Base64 characters: 16,777,216 of them carry at most 12,582,912 enciphered
    // bytes.
    if (text.size() > MaxBytes) return fail("the text is larger than " + std::to_string(MaxBytes) + " bytes");
    // The decoded bytes are dropped, since DecodeBytes() takes the Base64 text itself; this test
    // only separates damaged text from a wrong key in the reason.
    if (!TLib::Base64::decode(text)) return fail("the file is not Base64 text (damaged or cut short)");
    auto plain = TLib::AES::DecodeBytes(text, iv, key);
    if (!plain) return fail("the text does not decrypt with this key pair (another key, or a damaged file)");
    // Deciphered with a valid padding yet not text: the bytes were damaged.
    if (!TLib::AES::IsValidText(*plain)) return fail("the decrypted bytes are not UTF-8 text (a damaged file)");
    std::string reason;
    auto doc = engine::json::parse(*plain, &reason);
    if (!doc) return fail("the decrypted text is not JSON: " + reason);
    if (!doc->is_object()) return fail("the decrypted JSON is not an object");
    return doc;
}

std::optional<std::string> SaveFile::read(const std::filesystem::path& file, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<std::string> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail("the file cannot be opened");
    if (size > MaxBytes)
        return fail("the file is " + std::to_string(size) + " bytes, larger than a save file can be (" +
                    std::to_string(MaxBytes) + " bytes); it is not read");
    // The limit is passed again because the file may have grown since its size was taken.
    auto text = Files::read(file, MaxBytes);
    if (!text) return fail("the file cannot be read");
    return text;
}

bool SaveFile::write(const std::filesystem::path& file, std::string_view envelope, bool keepBackup) {
    return Files::writeAtomic(file, envelope, keepBackup);
}
