/*
 * Chooses a game language from what the device reports. The system language decides first, and the
 * locale's language code is asked only when the switch has no case for it. The simplified Chinese
 * check also looks at the language set in the game.
 */
#include "game/data/text/LanguageHelper.h"

#include "engine/platform/DeviceLocale.h"
#include "game/data/settings/GameSettings.h"
#include "services/locale/UtilLocale.h"

using engine::platform::DeviceLocale;
using engine::platform::SystemLanguage;

eLanguage LanguageHelper::getDeviceLanguage() {
    switch (DeviceLocale::systemLanguage()) {
        case SystemLanguage::Korean: return eLanguage::Kr;
        case SystemLanguage::English: return eLanguage::En;
        case SystemLanguage::Japanese: return eLanguage::Jp;
        case SystemLanguage::ChineseSimplified: return eLanguage::Cn;
        case SystemLanguage::ChineseTraditional: return eLanguage::Tw;
        case SystemLanguage::Vietnamese: return eLanguage::Vn;
        case SystemLanguage::Thai: return eLanguage::Th;
        case SystemLanguage::Russian: return eLanguage::Ru;
        case SystemLanguage::Indonesian: return eLanguage::Id;
        case SystemLanguage::Italian: return eLanguage::It;
        case SystemLanguage::Portuguese: return eLanguage::Pt;
        case SystemLanguage::Turkish: return eLanguage::Tr;
        case SystemLanguage::German: return eLanguage::De;
        case SystemLanguage::Spanish: return eLanguage::Es;
        case SystemLanguage::French: return eLanguage::Fr;
        default: break;
    }
    // Hindi and Malay have no case above, so they are told apart by their codes "hi" and "ms". Any
    // other code ends in English.
    std::string code = UtilLocale::GetLanguageCode();
    if (code == "hi") return eLanguage::Hi;
    if (code == "ms") return eLanguage::My;
    return eLanguage::En;
}

bool LanguageHelper::isCheckChineseSimplified() {
    if (DeviceLocale::systemLanguage() == SystemLanguage::ChineseSimplified) return true;
    GameSettings* s = GameSettings::instance();
    // The device's language is enough for true; the game's setting counts only when the device
    // differs, and missing settings give false.
    return s && s->app().language == eLanguage::Cn;
}
