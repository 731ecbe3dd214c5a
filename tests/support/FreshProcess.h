#pragma once
// The singletons and settings a fresh process of the game starts with, over
// a data folder of its own: for the tests that start the shipped game as the
// launcher does (one process or several in a row on one folder).
#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/tutorial/TutorialManager.h"

namespace gametest {

inline void freshProcess(const std::filesystem::path& dataDir) {
    engine::platform::DataFolder::set(dataDir);
    engine::platform::Preferences::reset();
    GameTableManager::resetInstance();
    TutorialManager::resetInstance();
    DebugSettings::unload();
    GameSettings::unload();
}

}  // namespace gametest
