/*
 * Maps the cipher settings asset onto its object by field name, reading each pair through the
 * nested key and iv schema, and gives access to the loaded instance; the schemas are built once,
 * on first use.
 */
#include "game/data/settings/AESSettings.h"

#include "engine/json/Schema.h"
#include "game/data/settings/SettingsAsset.h"

using engine::json::Schema;

const Schema<AESSettings::Crypto>& AESSettings::Crypto::schema() {
    static const auto s = Schema<Crypto>().field("key", &Crypto::key).field("iv", &Crypto::iv);
    return s;
}

const Schema<AESSettings>& AESSettings::schema() {
    static const auto s = Schema<AESSettings>().field("table", &AESSettings::m_table).field("db", &AESSettings::m_db);
    return s;
}

AESSettings* AESSettings::instance() { return SettingsAsset<AESSettings>::load("Settings/AESSettings"); }
void AESSettings::unload() { SettingsAsset<AESSettings>::unload(); }
