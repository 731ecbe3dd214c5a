#pragma once
#include "game/data/keys/eLanguage.h"

// Maps the device's language to a game language.
class LanguageHelper {
public:
    static eLanguage getDeviceLanguage();
    static bool isCheckChineseSimplified();
};
