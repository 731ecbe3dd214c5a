/*
 * Maps user data keys to entry names and checks the store and cloud blobs against them. Every key
 * lookup goes through keyName(), whose result points into one static table. The two cloud methods
 * use the db key pair and the user database classes, but neither sends nor changes the entries
 * held by this object.
 */
#include "game/data/save/UserDataSerializer.h"

#include <array>

#include "engine/json/Schema.h"
#include "engine/core/Log.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/CloudData.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/save/SaveFile.h"

namespace {

// A name's position is its key's numeric value: 0 gives "Info" and 18 gives "EventMap". Moving a
// name would point existing keys at other files.
const std::array<std::string, 19>& names() {
    static const std::array<std::string, 19> n = {"Info",     "Currency",     "OptionItem", "Chest",   "Crew",
                                                  "Boat",     "Carry",        "Quest",      "Rod",     "Reel",
                                                  "FishLine", "Aquarium",     "Catalog",    "Map",     "DailyReserve",
                                                  "Tutorial", "ShopFreeGold", "Status",     "EventMap"};
    return n;
}

}  // namespace

const std::string* UserDataSerializer::keyName(eUserDataKey key) {
    const int value = static_cast<int>(key);
    // An enum can hold a value cast from any integer, so both ends are checked before indexing; 19
    // is the first value refused above the range.
    if (value < 0 || value >= static_cast<int>(names().size())) return nullptr;
    return &names()[static_cast<size_t>(value)];
}

const std::string* UserDataSerializer::named(eUserDataKey key) {
    const std::string* name = keyName(key);
    if (!name) fail(std::to_string(static_cast<int>(key)), "not a user data key");
    return name;
}

bool UserDataSerializer::isDataEmpty() {
    // The store's entries are its files, whatever this instance holds.
    const UserDataSerializer probe;
    for (const auto& name : names())
        if (probe.hasKey(name)) return false;
    return true;
}

std::vector<uint8_t> UserDataSerializer::getCloudData() const {
    const AESSettings* settings = AESSettings::instance();
    if (!settings) {
        fail("CloudData", "there are no AES settings");
        return {};
    }
    const CloudData empty;
    std::string reason;
    auto json = engine::json::dump(empty.toJson(UserDatabaseManager::userTypes()), &reason);
    // A failed dump also leaves the envelope empty, so the single check below covers both
    // failures, and json tells which reason to log.
    std::string envelope = json ? SaveFile::encodeText(*json, settings->db().iv, settings->db().key) : "";
    if (envelope.empty()) {
        fail("CloudData", json ? "the blob could not be encrypted (check the db key pair)" : reason);
        return {};
    }
    return std::vector<uint8_t>(envelope.begin(), envelope.end());
}

bool UserDataSerializer::setCloudData(const std::vector<uint8_t>& bytes) {
    const AESSettings* settings = AESSettings::instance();
    if (!settings) {
        fail("CloudData", "there are no AES settings");
        return false;
    }
    std::string reason;
    auto json =
        SaveFile::decodeText(std::string(bytes.begin(), bytes.end()), settings->db().iv, settings->db().key, &reason);
    // When decoding fails, data stays empty and reason keeps the decoder's message; otherwise
    // fromJson() supplies both. An empty blob is refused by the decoder.
    std::optional<CloudData> data;
    if (json) data = CloudData::fromJson(*json, UserDatabaseManager::userTypes(), &reason);
    if (!data) {
        fail("CloudData", reason);
        return false;
    }
    return true;
}
