#pragma once
#include <string>

// The device locale's codes, for the languages the platform does not name.
class UtilLocale {
public:
    // Two or three lower-case letters such as "hi" or "ms", or "" when the locale cannot be read.
    static std::string GetLanguageCode();
    // Two upper-case letters such as "MY", or "" when the locale names no country.
    static std::string GetCountryCode();
};
