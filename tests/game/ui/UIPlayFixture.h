#pragma once
// A play scene for the interface tests: the flow's play root with its
// canvases and a blurrable camera, the databases, the real string table, the
// play window open as the play states open it, and a menu button on the root
// canvas whose handler the test chooses.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/LocalManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/world/camera/CameraController.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

namespace uitest {

struct PlayFixture {
    engine::testing::Harness h;
    flowtest::ScopedFlowScene first{"FlowFirst"};
    flowtest::ScopedFlowScene play{"Play", flowtest::RootKind::Play};
    PlayScene* scene = nullptr;
    CameraController* camera = nullptr;
    UIPlayWindow* playWindow = nullptr;
    std::function<void()> onMenu;

    // shippedTables: the game's own tables (for looks), put back to the fixture's afterwards.
    explicit PlayFixture(bool shippedTables = false) : m_shippedTables(shippedTables) {
        if (shippedTables) {
            GameTableManager::resetInstance();
            GameTableManager::instance()->initialize(nullptr);
            h.runUntil([] { return GameTableManager::instance()->isLoaded(); }, 60);
        } else {
            flowtest::ensureFlowTables(h);
        }
        savetest::freshManager<UserDatabaseManager>();
        LocalManager::instance()->loadTable("Table/StringTable", "", "");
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

        // The manager's screen block only catches input: it must not paint over the windows.
        if (auto* block = engine::World::instance().findByPath("MessageBoxCanvas/ScreenBlock"))
            if (auto* image = block->getComponent<engine::ui::Image>()) image->setColor({1, 1, 1, 0});

        auto data = std::make_shared<UIPlayWindowCreateData>();
        playWindow = WindowHelper::openPlayWindow(data);
        engine::Node menu(engine::World::instance().findByPath("RootCanvas"));
        engine::Node button = menu.child("MenuButton").rect({0, 0}, {0, 0}, {0, 0}, {40, 40}, {160, 120});
        button.add<engine::ui::Image>();
        button.add<engine::ui::Button>()->onClick([this] {
            if (onMenu) onMenu();
        });
        // The menu sits under the windows opened later: it stays reachable
        // only where no window covers it.
        button->setAsFirstSibling();
        h.runFrames(30);
    }
    ~PlayFixture() {
        engine::Time::setTimeScale(1);
        if (m_shippedTables) GameTableManager::resetInstance();
    }
    bool m_shippedTables = false;

    GameUIManager* ui() const { return GameUIManager::instance(); }
    template <class W = UIGameWindow>
    W* window(const char* path) const {
        return ui()->getWindowByPath<W>(path);
    }
    float alpha(UIGameWindow* w) const { return w && w->canvasGroup() ? w->canvasGroup()->alpha() : -1.f; }
    bool screenBlocked(UIGameWindow* w) const { return w && w->screenBlock() && w->screenBlock()->activeSelf(); }
    // Frames of unscaled time.
    void seconds(float s) { h.runFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // A tap on the backdrop, far from any panel: the bottom-right corner.
    void tapBackdrop() {
        h.pointerDown({1880, 40});
        h.pointerUp({1880, 40});
    }
};

}  // namespace uitest
