#pragma once
// The play scene over the shipped tables and texts, for the inventory,
// quest, shop and option windows: the databases fresh, the play window open,
// optionally the angler's rig at sea. The fixture tables come back when it
// goes.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/LocalManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/world/camera/CameraController.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/Player.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowTaps.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"
#include "tests/support/GameTaps.h"

namespace sidetest {

struct ShippedTables {
    explicit ShippedTables(engine::testing::Harness& h) {
        GameTableManager::resetInstance();
        GameTableManager* tables = GameTableManager::instance();
        tables->initialize(nullptr);
        loaded = h.runUntil([&] { return tables->isLoaded(); }, 120);
    }
    ~ShippedTables() { GameTableManager::resetInstance(); }
    bool loaded = false;
};

struct SideFixture {
    engine::testing::Harness h;
    ShippedTables tables{h};
    flowtest::ScopedFlowScene first{"FlowFirst"};
    flowtest::ScopedFlowScene play{"Play", flowtest::RootKind::Play};
    PlayScene* scene = nullptr;
    UIPlayWindow* playWindow = nullptr;
    FishingManager* fishing = nullptr;
    GameTaps taps;

    SideFixture() {
        GameSchedulerManager::instance()->Initialize();  // timed works advance as the Init scene starts them
        savetest::freshManager<UserDatabaseManager>();
        LocalManager::instance()->loadTable("Table/StringTable", "", "");
        GameMsgManager::instance();
        h.loadScene("FlowFirst");
        h.runFrame();
        GameSceneManager::instance()->loadScene("Play", std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        scene = GameSceneManager::instance()->getCurrentScene<PlayScene>();
        if (!scene) return;
        auto* camera = CameraController::createOn(scene->entity()->createChild("Camera"));
        camera->initialize();
        scene->m_cameraController = camera;
        if (auto* block = engine::World::instance().findByPath("MessageBoxCanvas/ScreenBlock"))
            if (auto* image = block->getComponent<engine::ui::Image>()) image->setColor({1, 1, 1, 0});
        playWindow = WindowHelper::openPlayWindow(std::make_shared<UIPlayWindowCreateData>());
        h.runFrames(30);
        flowtest::SentMsgs::clear();
        flowtest::PlayedSounds::clear();
        taps.clear();
    }
    ~SideFixture() { engine::Time::setTimeScale(1); }

    // The angler's rig, as the fishing manager builds it at sea.
    Player* buildRig() {
        engine::Entity* object = scene->entity()->createChild("FishingManager");
        fishing = object->addComponent<FishingManager>();
        scene->m_fishingMgr = fishing;
        fishing->initialize();
        return fishing->player();
    }

    template <class DB>
    DB* db(eDB key) const {
        return DBHelper::getDB<DB>(key);
    }
    GameUIManager* ui() const { return GameUIManager::instance(); }
    template <class W = UIGameWindow>
    W* window(const char* path) const {
        return ui()->getWindowByPath<W>(path);
    }
    void seconds(float s) { h.runFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // The text of the newest toast, or "".
    std::string lastToast() const;
};

}  // namespace sidetest

namespace sidetest {

// A tap at the middle of an entity's rect on the screen.
inline bool tapEntity(engine::testing::Harness& h, engine::Entity* e) {
    auto* rect = e ? engine::ui::RectTransform::of(e) : nullptr;
    if (!rect) return false;
    engine::Vector3 c[4];
    rect->getWorldCorners(c);
    const engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
    const engine::Vector2 p = engine::ui::Input::worldToScreen(e, mid);
    h.pointerDown(p);
    h.pointerUp(p);
    return true;
}

}  // namespace sidetest

namespace sidetest {

// Frames of 0.2 s (the most a timed work advances in one frame) for a span of play.
inline void play(engine::testing::Harness& h, double seconds) {
    h.runFrames(static_cast<int>(seconds / 0.2 + 0.5), 0.2f);
}

}  // namespace sidetest
