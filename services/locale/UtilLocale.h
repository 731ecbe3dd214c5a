#pragma once
#include <string>

// The device locale's language code for the languages the platform does not name.
class UtilLocale {
public:
    // Two lower-case letters such as "hi" or "ms", or "" when it cannot be read.
    static std::string GetLanguageCode();
};
