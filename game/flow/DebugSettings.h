#pragma once
// The debug settings asset "Settings/DebugSettings": the debug switch and the
// console level it chooses.
#include "engine/json/SchemaFwd.h"

class DebugSettings {
public:
    struct Console {
        int m_level = 0;  // TLib::Console::eLevel; Off by default
        int customLevel = -1;  // 0 or more overrides m_level
        int level() const { return customLevel >= 0 ? customLevel : m_level; }
        static const engine::json::Schema<Console>& schema();
    };

    // Loaded once on first access; null when the asset is missing.
    static DebugSettings* instance();
    static void unload();

    bool isDebugMode() const { return m_isDebugMode; }
    const Console& console() const { return m_console; }
    // Debug mode: the console takes the chosen level; otherwise the console
    // and the engine's own log output go quiet.
    void initialize();

    static const engine::json::Schema<DebugSettings>& schema();

private:
    bool m_isDebugMode = false;
    Console m_console;
};
