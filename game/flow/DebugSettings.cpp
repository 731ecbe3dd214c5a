#include "game/flow/DebugSettings.h"

#include "engine/Log.h"
#include "framework/core/Console.h"
#include "game/data/SettingsAsset.h"

namespace {
const engine::json::Schema<DebugSettings::Console>& consoleSchema() {
    static const auto s = engine::json::Schema<DebugSettings::Console>()
                              .field("level", &DebugSettings::Console::m_level)
                              .field("customLevel", &DebugSettings::Console::customLevel);
    return s;
}
}  // namespace

namespace engine::json {
template <>
struct Converter<DebugSettings::Console> {
    static DebugSettings::Console read(const Json& j, Mode m) {
        DebugSettings::Console c;
        consoleSchema().read(j, c, m);
        return c;
    }
    static void readInto(const Json& j, DebugSettings::Console& c, Mode m) { consoleSchema().read(j, c, m); }
    static Json write(const DebugSettings::Console& c) { return consoleSchema().write(c); }
};
}  // namespace engine::json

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
        TLib::Console::setLevel(m_console.level());
    } else {
        engine::Log::setEnabled(false);
        TLib::Console::setLevel(TLib::Console::Off);
    }
}
