#include "services/locale/UtilLocale.h"

#include "engine/platform/DeviceLocale.h"

std::string UtilLocale::GetLanguageCode() { return engine::platform::DeviceLocale::languageCode(); }
