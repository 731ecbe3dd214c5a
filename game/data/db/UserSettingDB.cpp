/*
 * Keeps the sound, vibration and language choices and hands the loaded ones to the running game.
 * initializeDone checks the language first and then passes sound and language on. The setters only
 * store and save, so they do not themselves change what the sound manager or the app settings use.
 */
#include "game/data/db/UserSettingDB.h"

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/settings/GameSettings.h"
#include "game/flow/GameSoundManager.h"

const engine::json::Schema<UserSettingDB>& UserSettingDB::schema() {
    static const auto s = engine::json::Schema<UserSettingDB>()
                              .base(UserDatabase::schema())
                              .field("isActiveBgm", &UserSettingDB::m_isActiveBgm)
                              .field("isActiveSE", &UserSettingDB::m_isActiveSE)
                              .field("isActiveVibration", &UserSettingDB::m_isActiveVibration)
                              .field("language", &UserSettingDB::m_language);
    return s;
}

void UserSettingDB::constructor() {
    // Without settings the language keeps the value the member already has.
    if (GameSettings* settings = GameSettings::instance()) m_language = settings->app().language;
}

void UserSettingDB::initializeDone() {
    // Texts are looked up by the language's position: a number from the file
    // outside the languages would read past every string-table row.
    const int language = static_cast<int>(m_language);
    // Both ends are included, so Kr and Fr themselves pass. The test works on the plain number,
    // which the warning can still print after m_language has been replaced.
    if (language < static_cast<int>(eLanguage::Kr) || language > static_cast<int>(eLanguage::Fr)) {
        GameSettings* settings = GameSettings::instance();
        m_language = settings ? settings->app().language : eLanguage::En;
        TLib::Console::warning("UserSettingDB: language {0} is not a game language, {1} kept", language,
                               static_cast<int>(m_language));
    }
    if (GameSoundManager* sound = GameSoundManager::instance()) {
        sound->setActiveBgm(m_isActiveBgm);
        sound->setActiveSE(m_isActiveSE);
    }
    // Comes after the check so that the app settings receive a corrected language and not the
    // number from the file.
    if (GameSettings* settings = GameSettings::instance()) settings->app().setLanguage(m_language);
}

void UserSettingDB::setIsActiveBgm(bool value) {
    m_isActiveBgm = value;
    save();
}

void UserSettingDB::setIsActiveSE(bool value) {
    m_isActiveSE = value;
    save();
}

void UserSettingDB::setIsActiveVibration(bool value) {
    m_isActiveVibration = value;
    save();
}

void UserSettingDB::setLanguage(eLanguage value) {
    m_language = value;
    save();
}
