#pragma once
// The device's language, from the process locale on the desktop
// (LC_ALL, LC_MESSAGES, LANG), overridable for tests.
#include <optional>
#include <string>

namespace engine::platform {

enum class SystemLanguage {
    Unknown,
    Korean,
    English,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Vietnamese,
    Thai,
    Russian,
    Indonesian,
    Italian,
    Portuguese,
    Turkish,
    German,
    Spanish,
    French,
    Dutch,
    Other,
};

class DeviceLocale {
public:
    // The language as the platform names it (Unknown when no locale is set).
    static SystemLanguage systemLanguage();
    // Two lower-case letters ("hi", "ms"), or "" when it cannot be read.
    static std::string languageCode();
    // Two upper-case letters ("MY" of "ms_MY.UTF-8"), or "" when the locale names no country.
    static std::string countryCode();
    // A locale text such as "ms_MY.UTF-8" replaces the process locale; nullopt restores it.
    static void setOverride(std::optional<std::string> locale);
    // Exposed for tests: the mapping of a locale text.
    static SystemLanguage languageOf(const std::string& locale);
    static std::string codeOf(const std::string& locale);
    static std::string countryOf(const std::string& locale);
};

}  // namespace engine::platform
