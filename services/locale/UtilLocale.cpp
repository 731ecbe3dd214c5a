/*
 * Reads the device locale's language and country codes through the platform layer and traces each
 * result; an empty code is traced as "locale null" in both methods and returned as an empty
 * string.
 */
#include "services/locale/UtilLocale.h"

#include "engine/platform/DeviceLocale.h"
#include "framework/core/console/Console.h"

std::string UtilLocale::GetLanguageCode() {
    const std::string code = engine::platform::DeviceLocale::languageCode();
    if (code.empty()) {
        TLib::Console::trace("locale null");
        return "";
    }
    TLib::Console::trace("Android lang: " + code);
    return code;
}

std::string UtilLocale::GetCountryCode() {
    const std::string code = engine::platform::DeviceLocale::countryCode();
    if (code.empty()) {
        TLib::Console::trace("locale null");
        return "";
    }
    TLib::Console::trace("Android country: " + code);
    return code;
}
