#pragma once
// The play scene at sea, for tests of the world and its messages: a harness,
// the flow tables, a fresh user database manager, the game's pools, the
// Play scene loaded after a first scene, and the rig built as the scene
// builds it (camera controller, fishing manager, the player from its
// template). A test adds its rows and databases before enterPlay() and its
// windows after.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/eTag.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/camera/CameraController.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/Player.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

namespace gametest {

struct PlayFixture {
    engine::testing::Harness h;
    flowtest::ScopedFlowScene first{"FlowFirst"};
    flowtest::ScopedFlowScene playScene{"Play", flowtest::RootKind::Play};
    UserDatabaseManager* dbs = nullptr;
    PlayScene* scene = nullptr;
    CameraController* camera = nullptr;
    FishingManager* fishing = nullptr;
    Player* player = nullptr;
    FishHook* hook = nullptr;
    // The fishing states the player went through, as frame() saw them.
    std::vector<FishingStateMachine::eCase> states;

    PlayFixture() {
        flowtest::ensureFlowTables(h);
        dbs = savetest::freshManager<UserDatabaseManager>();
    }
    ~PlayFixture() { engine::AudioClip::clearOverrides(); }
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    // The pools, the Play scene and the rig; false (with a test failure) when the scene does not load.
    bool enterPlay() {
        GamePoolManager* pools = GamePoolManager::instance();
        pools->m_gamePools = GamePoolManager::scenePools();
        pools->initialize();
        h.loadScene("FlowFirst");
        h.runFrame();
        GameSceneManager::instance()->loadScene("Play", std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        scene = GameSceneManager::instance()->getCurrentScene<PlayScene>();
        EXPECT_NE(scene, nullptr);
        if (!scene) return false;
        engine::Entity* root = scene->entity();
        engine::Entity* cameraObject = root->createChild("Camera");
        cameraObject->setTag("MainCamera");  // as the scene's own camera is
        camera = CameraController::createOn(cameraObject);
        camera->initialize();
        scene->m_cameraController = camera;
        fishing = root->createChild("FishingManager")->addComponent<FishingManager>();
        scene->m_fishingMgr = fishing;
        fishing->initialize();  // the rig from its template, with the equipped costume and boat
        player = fishing->player();
        EXPECT_NE(player, nullptr);
        hook = player ? player->fishHook() : nullptr;
        return player != nullptr;
    }

    // For captures: the fixture's screen block (a plain white image; the
    // game's is see-through) made clear, sky above the water line and sea below.
    void paintSkyAndSea() {
        if (engine::Entity* block = engine::findWithTag(eTag::ScreenBlock))
            if (auto* img = block->getComponent<engine::ui::Image>()) img->setColor({1, 1, 1, 0});
        for (auto [name, y] : {std::pair{"Engine/Sky", 8.f}, std::pair{"Engine/Water", -8.f}}) {
            engine::Entity* e = scene->entity()->createChild(name);
            e->transform()->setPosition({10, y, 5});
            e->transform()->setLocalScale({5000, 6.25f, 1});  // a 4 x 256 gradient: 200 x 16 units
            auto* r = e->addComponent<engine::SpriteRenderer>();
            r->setSprite(name);
            r->setSortingOrder(-100);
        }
    }

    // One 1/60 s frame, noting the fishing state it ends in.
    void frame() {
        h.runFrame();
        const auto state = player->getCurStateCase();
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until done() holds, at most maxFrames; whether it holds.
    template <class F>
    bool until(F done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) frame();
        return done();
    }
    bool until(FishingStateMachine::eCase state, int maxFrames) {
        return until([&] { return player->getCurStateCase() == state; }, maxFrames);
    }

    template <class DB>
    DB* db(eDB key) const {
        return DBHelper::getDB<DB>(key);
    }
};

}  // namespace gametest
