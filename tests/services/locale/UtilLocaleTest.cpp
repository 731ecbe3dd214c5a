/*
 * Checks how language and country codes are taken from a device locale name, by overriding the
 * locale with each table row and asking for both.
 */
#include "services/locale/UtilLocale.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceLocale.h"

TEST(UtilLocale, LanguageAndCountryCodesOfTheDeviceLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // A country has two letters and comes back in capitals: br gives BR, DEU gives nothing.
    const Case cases[] = {
        {"ms_MY.UTF-8", "ms", "MY"},
        {"hi_IN", "hi", "IN"},
        {"zh_Hant_TW", "zh", "TW"},
        {"en", "en", ""},
        {"C", "", ""},
        {"", "", ""},
        {"pt-br", "pt", "BR"},
        {"de_DEU.UTF-8", "de", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        engine::platform::DeviceLocale::setOverride(std::string(c.locale));
        EXPECT_EQ(UtilLocale::GetLanguageCode(), c.language);
        EXPECT_EQ(UtilLocale::GetCountryCode(), c.country);
    }
    engine::platform::DeviceLocale::setOverride(std::nullopt);
}
