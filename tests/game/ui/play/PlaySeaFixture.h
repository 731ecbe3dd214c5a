#pragma once
// The play scene with the rig, the camera and the real play states over the
// fixture tables, for the HUD tests: the island or a fishing map is entered
// through its play state, so the play window opens and fades as the game
// opens it. A boat is equipped.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/LocalManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/camera/CameraController.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/Player.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

namespace hudtest {

using FE = FishingStateMachine::eCase;
using PE = PlayStateMachine::eCase;

inline constexpr const char* kHud = "RootCanvas/UIPlayWindow/Display/";
inline std::string hud(const std::string& part) { return kHud + part; }

struct PlaySea {
    engine::testing::Harness h;
    flowtest::ScopedFlowScene first{"FlowFirst"};
    flowtest::ScopedFlowScene play{"Play", flowtest::RootKind::Play};
    PlayScene* scene = nullptr;
    FishingManager* fishing = nullptr;
    Player* player = nullptr;
    CameraController* camera = nullptr;

    explicit PlaySea(bool withBoat = true) {
        flowtest::ensureFlowTables(h);
        savetest::freshManager<UserDatabaseManager>();
        LocalManager::instance()->loadTable("Table/StringTable", "", "");
        if (auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat); boats && withBoat) {
            boats->acquire(1);
            boats->equip(1);
        }
        if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
        // A player past the tutorials: no step covers the HUD or holds the back key.
        if (auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial)) {
            tutorials->completeAll();
            tutorials->checkAllCompleted();
        }
        GamePoolManager* pools = GamePoolManager::instance();
        pools->m_gamePools = GamePoolManager::scenePools();
        pools->initialize();
        GameMsgManager::instance();
        h.loadScene("FlowFirst");
        h.runFrame();
        GameSceneManager::instance()->loadScene("Play", std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        scene = GameSceneManager::instance()->getCurrentScene<PlayScene>();
        if (!scene) return;
        camera = CameraController::createOn(scene->entity()->createChild("Camera"));
        camera->initialize();
        scene->m_cameraController = camera;
        fishing = scene->entity()->createChild("FishingManager")->addComponent<FishingManager>();
        scene->m_fishingMgr = fishing;
        fishing->initialize();
        player = fishing->player();
    }
    ~PlaySea() { engine::Time::setTimeScale(1); }

    UIPlayWindow* window() const {
        return GameUIManager::instance()->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath);
    }
    void toLand() {
        scene->setStateCase(PE::Land);
        h.runFrames(30);
    }
    // Through the map's play state, the boat's arrival, then Idle.
    bool toSea() {
        const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, 1);
        if (!row) return false;
        scene->setStateCase(PE::Fishing, TLib::Args{std::any(row)});
        return until(FE::Idle, 600) && (h.runFrames(20), true);
    }
    bool until(FE state, int maxFrames) {
        return h.runUntil([&] { return player->getCurStateCase() == state; }, maxFrames);
    }
    FE state() const { return player->getCurStateCase(); }
    void seconds(float s) { h.runFrames(static_cast<int>(s * 60.f + 0.5f)); }

    engine::Entity* find(const std::string& path) const { return engine::World::instance().findByPath(path); }
    // Drawn: active and not faded out along its parents.
    bool shows(const std::string& path) const {
        engine::Entity* e = find(path);
        return e && e->activeInHierarchy() && engine::ui::CanvasGroup::effectiveAlpha(e) > 0.01f;
    }
    // A touch at its centre reaches it (or one of its children) through the canvas.
    bool takesTouch(const std::string& path) const {
        engine::Entity* e = find(path);
        if (!e || !e->activeInHierarchy()) return false;
        engine::Vector3 c[4];
        e->transformAs<engine::ui::RectTransform>()->getWorldCorners(c);
        engine::Entity* hit = engine::ui::Input::raycast(engine::ui::Input::worldToScreen(e, (c[0] + c[2]) * 0.5f));
        for (engine::Entity* p = hit; p; p = p->parent())
            if (p == e) return true;
        return false;
    }
};

}  // namespace hudtest
