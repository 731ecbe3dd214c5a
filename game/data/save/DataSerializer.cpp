/*
 * Does the file side of the keyed store, while the templates in the header handle the typed
 * entries. Writing goes from JSON to text to an encrypted envelope to the file, and reading goes
 * the same way back. Each step that fails logs its reason under the key and ends the call.
 */
#include "game/data/save/DataSerializer.h"

#include "engine/json/Schema.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/io/AES.h"
#include "framework/core/console/Console.h"
#include "framework/core/io/FileHelper.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/SaveFile.h"

using engine::platform::Files;

namespace {

// A key names a file of the data folder, never a place elsewhere.
bool isPlainName(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    // The length 4 is given because the set includes a NUL character, at which a plain C string
    // would end.
    return key.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

}  // namespace

std::string DataSerializer::getKeyPath(const std::string& key) const {
    if (!isPlainName(key)) return "";
    return TLib::FileHelper::makePersistentDataPath(key + extensionName);
}

bool DataSerializer::hasKey(const std::string& key) const {
    const std::string path = getKeyPath(key);
    // A key such as "a/b" has no path and so counts as having no file. readData then makes a
    // default entry in memory, and still returns false because writeJson refuses the key.
    return !path.empty() && Files::exists(path);
}

void DataSerializer::fail(const std::string& key, const std::string& reason) {
    engine::Log::info("Failed DataSerializer, " + key + " : " + reason);
}

bool DataSerializer::writeJson(const std::string& key, const engine::json::Json& json) {
    const std::string path = getKeyPath(key);
    if (path.empty()) {
        fail(key, "the key is not a file name");
        return false;
    }
    const AESSettings* settings = AESSettings::instance();
    if (!settings) {
        fail(key, "there are no AES settings");
        return false;
    }
    std::string reason;
    // The reason is filled by the step that failed, so it is logged only when no text came back.
    auto text = engine::json::dump(json, &reason);
    if (!text) {
        fail(key, reason);
        return false;
    }
    std::string envelope = TLib::AES::Encode(*text, settings->db().iv, settings->db().key);
    // An empty envelope would never read back: keep whatever file there is.
    if (envelope.empty()) {
        fail(key, "the text could not be encrypted (check the db key pair)");
        return false;
    }
    if (!SaveFile::write(path, envelope, false)) {
        fail(key, "the file could not be written");
        return false;
    }
    TLib::Console::debug("Save : " + key);
    return true;
}

std::optional<engine::json::Json> DataSerializer::readJson(const std::string& key) const {
    const AESSettings* settings = AESSettings::instance();
    if (!settings) {
        fail(key, "there are no AES settings");
        return std::nullopt;
    }
    std::string reason;
    auto text = SaveFile::read(getKeyPath(key), &reason);
    if (!text) {
        fail(key, reason);
        return std::nullopt;
    }
    auto json = SaveFile::decodeText(*text, settings->db().iv, settings->db().key, &reason);
    // A failed decode is logged here and the empty result handed on; readData then returns before
    // it touches the entry.
    if (!json) fail(key, reason);
    return json;
}
