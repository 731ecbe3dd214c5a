/*
 * Boots a game through its scene flow until a play scene with a built world is current, and undoes
 * the scene registration afterwards. Resource rows go in first, then two map rows are pointed at
 * them, and only then is "Play" registered and loaded through GameSceneManager. Tests construct
 * the fixture, check that the scene pointer is not null, and then drive frames through the harness
 * it holds.
 */
#pragma once
// The play scene with the world built into it (camera rig, day, water,
// island) over the fixture tables, the Resource rows of the seas' content
// and fresh databases; "Play" is registered for the life of the fixture.
#include <memory>
#include <string>

#include "engine/scene/SceneLoader.h"
#include "engine/testing/Harness.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/world/PlayWorld.h"
#include "game/world/map/MapManager.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

namespace worldtest {

inline void ensureWorldRows(engine::testing::Harness& h) {
    flowtest::ensureFlowTables(h);
    gametest::addRowsOnce<ResourceTable>(eTable::Resource, 31001, R"([
        {"id": 30011, "path": "Parallax", "fileName": "SunnyCoveParallax"},
        {"id": 30012, "path": "Parallax", "fileName": "ReedLagoonParallax"},
        {"id": 31001, "path": "Map/Fishing", "fileName": "FishingMapSunnyCove"},
        {"id": 31002, "path": "Map/Fishing", "fileName": "FishingMapReedLagoon"},
        {"id": 31101, "path": "Map/Background", "fileName": "BackgroundSunnyCove"},
        {"id": 31102, "path": "Map/Background", "fileName": "BackgroundReedLagoon"},
        {"id": 31201, "path": "Map/Day", "fileName": "DaySunnyCove"},
        {"id": 31202, "path": "Map/Day", "fileName": "DayReedLagoon"},
        {"id": 31401, "path": "Map/FishFarm", "fileName": "FishFarmTidePool"}
    ])");
}

class WorldGame {
public:
    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::testing::Harness h;
    flowtest::ScopedFlowScene first{"FlowFirst"};
    UserDatabaseManager* db = nullptr;
    PlayScene* scene = nullptr;

    // The earlier "Play" builder is read in the initializer list, before the body registers its
    // own; read later, the destructor would put this fixture's builder back.
    WorldGame() : m_previous(engine::SceneLoader::builder("Play")) {
        ensureWorldRows(h);
        // Patched before the game starts and the scene loads, so both already find the sea content
        // in rows 1 and 2.
        m_map1 = std::make_unique<gametest::RowPatch<MapRow>>(eTable::Map, 1);
        m_map2 = std::make_unique<gametest::RowPatch<MapRow>>(eTable::Map, 2);
        setSea(*m_map1, 1);
        setSea(*m_map2, 2);
        engine::SceneLoader::registerScene("Play", [](engine::Scene& s) {
            flowtest::buildFlowScene(s, "Play", flowtest::RootKind::Play, false);
            for (auto& r : s.roots())
                if (auto* play = r->getComponent<PlayScene>()) PlayWorld::build(r.get(), play);
        });
        db = gametest::startGame();
        h.loadScene("FlowFirst");
        h.runFrame();
        GameSceneManager::instance()->loadScene("Play", std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        scene = GameSceneManager::instance()->getCurrentScene<PlayScene>();
        // The flow scene's screen block would cover the view in captures.
        if (engine::Entity* block = engine::findWithTag(eTag::ScreenBlock)) block->setActive(false);
    }
    // An empty m_previous means "Play" had no builder before, so the name is removed instead of
    // restored.
    ~WorldGame() {
        if (m_previous) engine::SceneLoader::registerScene("Play", m_previous);
        else engine::SceneLoader::unregisterScene("Play");
    }

    // Null when no play scene came up.
    CameraController* camera() const { return scene ? scene->cameraController() : nullptr; }
    DayController* day() const { return scene ? scene->dayController() : nullptr; }

private:
    // Map rows 1 and 2 of the fixture pointed at the first two seas' content.
    static void setSea(gametest::RowPatch<MapRow>& row, int sea) {
        // Sea 2 gives 31002, 31102, 31202 and 30012, ids that ensureWorldRows adds; a third sea
        // would need rows of its own there.
        row->fishMapResId = 31000 + sea;
        row->bgMapResId = 31100 + sea;
        row->dayResId = 31200 + sea;
        row->parallaxResId = 30010 + sea;
    }
    // Pointers, because the patches can be made only once the constructor body has put the tables
    // in place.
    std::unique_ptr<gametest::RowPatch<MapRow>> m_map1, m_map2;
    engine::SceneFn m_previous;
};

}  // namespace worldtest
