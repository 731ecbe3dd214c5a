/*
 * Drives the real game by polling: a step asks for a scene change, then runs frames one at a time
 * and looks at the play scene until the wanted state shows or the frame budget runs out. The front
 * end's endFrame() supplies each frame's time step. The island run comes first, since sailing
 * starts from the play scene it reaches and the fish count from the sea after that, and endGame
 * comes last.
 */
#include "bench/GameRun.h"

#include "engine/Application.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Player.h"

namespace wmbench {
namespace {

PlayScene* playScene() {
    // Asks isInstantiated() first, so polling in the early frames gives null while there is no
    // scene manager yet.
    GameSceneManager* scenes = GameSceneManager::isInstantiated() ? GameSceneManager::instance() : nullptr;
    return scenes ? scenes->tryGetCurrentScene<PlayScene>("Play") : nullptr;
}

bool loading() {
    return GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->contains(eUILoading::Scene);
}

}  // namespace

bool runGameToIsland(engine::platform::HeadlessFrontEnd& fe, const std::string& dataDir, int maxFrames) {
    // The data folder and the network state are set before the Start scene loads, so its first
    // frame already runs with them.
    engine::platform::DataFolder::set(dataDir);
    // Offline, as on a machine without network: the store check answers at once.
    engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::NotReachable);
    engine::sdl::SpriteLibrary::instance().prebuildInBackground();
    engine::SceneLoader::loadImmediately("Start");
    for (int frame = 0; frame < maxFrames; ++frame) {
        engine::Application::runFrame(fe.endFrame());
        PlayScene* play = playScene();
        // Land alone is not enough, as the loading screen may still be up.
        if (play && play->getCurStateCase() == PlayStateMachine::eCase::Land && !loading()) return true;
    }
    return false;
}

bool sailToSea(engine::platform::HeadlessFrontEnd& fe, int mapId, int maxFrames) {
    const MapRow* row = nullptr;
    // A failed row lookup becomes false before any sailing has begun.
    try {
        row = GameTableManager::instance()->getRow<MapRow>(eTable::Map, mapId);
    } catch (const std::exception&) {
        return false;
    }
    SceneHelper::moveFishingMapFromPlayScene(row, true);
    for (int frame = 0; frame < maxFrames; ++frame) {
        engine::Application::runFrame(fe.endFrame());
        PlayScene* play = playScene();
        FishingManager* fishing = play ? play->fishingMgr() : nullptr;
        Player* player = fishing ? fishing->player() : nullptr;
        // The play scene stays current while the map changes, so its state and the rig's are both
        // checked; player is null until the fishing side exists.
        if (play && play->getCurStateCase() == PlayStateMachine::eCase::Fishing && player &&
            player->getCurStateCase() == FishingStateMachine::eCase::Idle)
            return true;
    }
    return false;
}

int fishAtSea() {
    MapManager* maps = MapManager::instance();
    FishingFieldMap* sea = maps ? maps->fishingFieldMap() : nullptr;
    return sea ? static_cast<int>(sea->getFishesEnumerator().size()) : 0;
}

void endGame() {
    engine::Application::shutdown();
    engine::sdl::SpriteLibrary::instance().waitForPrebuild();
}

}  // namespace wmbench
