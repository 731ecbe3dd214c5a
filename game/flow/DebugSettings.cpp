/*
 * Describes the debug settings to the JSON reader and applies them to the logs. The settings
 * object comes from SettingsAsset, and its values take effect only when initialize is called.
 */
#include "game/flow/DebugSettings.h"

#include "engine/json/Schema.h"
#include "engine/core/Log.h"
#include "framework/core/console/Console.h"
#include "game/data/settings/SettingsAsset.h"

const engine::json::Schema<DebugSettings::Console>& DebugSettings::Console::schema() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const auto s =
        engine::json::Schema<Console>().field("level", &Console::m_level).field("customLevel", &Console::customLevel);
    return s;
}

const engine::json::Schema<DebugSettings>& DebugSettings::schema() {
    static const auto s = engine::json::Schema<DebugSettings>()
                              .field("isDebugMode", &DebugSettings::m_isDebugMode)
                              .field("console", &DebugSettings::m_console);
    return s;
}

DebugSettings* DebugSettings::instance() { return SettingsAsset<DebugSettings>::load("Settings/DebugSettings"); }
void DebugSettings::unload() { SettingsAsset<DebugSettings>::unload(); }

void DebugSettings::initialize() {
    if (m_isDebugMode) {
        // With m_level 2, a customLevel of -1 gives 2, while 0 overrides it and gives 0.
        TLib::Console::setLevel(m_console.level());
    } else {
        engine::Log::setEnabled(false);
        TLib::Console::setLevel(TLib::Console::Off);
    }
}
