#pragma once
// Small game scenes for the scene-flow tests: a root of the given class, a
// UIGameScene, the three canvases the UI manager looks for by tag, and a
// prop to hang things on. Registered for one test under a name (the real
// one where the name is what is tested) and restored afterwards.
#include <map>
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/core/World.h"
#include "game/data/keys/eTag.h"
#include "game/flow/scene/GameScene.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/StartScene.h"
#include "game/flow/scene/UIGameScene.h"

namespace flowtest {

// Counts its starts by scene name; some stop game time as soon as they start,
// the way a blurred window opened at once would.
class TestGameScene : public GameScene {
public:
    static std::map<std::string, int>& initializeCounts() {
        static std::map<std::string, int> counts;
        return counts;
    }
    std::string sceneName;
    bool stopTimeOnStart = false;

protected:
    void initialize() override {
        GameScene::initialize();
        ++initializeCounts()[sceneName];
        if (stopTimeOnStart) engine::Time::setTimeScale(0.f);
    }
};

// The start scene's root without its start-up work (settings, services and
// the load of "Init"): what these tests look at is how its end differs.
class QuietStartScene : public StartScene {
protected:
    void initialize() override { GameScene::initialize(); }
};

// The play scene's root with its states but without its start (windows,
// camera, rig, the Init state): the moves asked of it are what is looked at.
class QuietPlayScene : public PlayScene {
protected:
    void initialize() override {
        GameScene::initialize();
        stateMachine().addCases(this);
    }
};

enum class RootKind { Game, Start, Play };

inline void buildFlowScene(engine::Scene& s, const std::string& name, RootKind kind, bool stopTimeOnStart) {
    engine::Entity* root = s.createRoot("SceneRoot");
    auto* ui = root->createChild("UI")->addComponent<UIGameScene>();
    if (kind == RootKind::Start) {
        root->addComponent<QuietStartScene>()->m_ui = ui;
    } else if (kind == RootKind::Play) {
        root->addComponent<QuietPlayScene>()->m_ui = ui;
    } else {
        auto* scene = root->addComponent<TestGameScene>();
        scene->m_ui = ui;
        scene->sceneName = name;
        scene->stopTimeOnStart = stopTimeOnStart;
    }
    for (const char* tag : {eTag::RootCanvas, eTag::MessageBoxCanvas}) {
        engine::Node canvas(s.createRoot(tag));
        canvas.fullScreen().tag(tag);
        canvas.add<engine::ui::Canvas>();
        canvas.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    }
    engine::Entity* messageBox = nullptr;
    for (auto& r : s.roots())
        if (r->name() == eTag::MessageBoxCanvas) messageBox = r.get();
    engine::Node block(messageBox->createChild(eTag::ScreenBlock));
    block.fullScreen().tag(eTag::ScreenBlock).add<engine::ui::Image>();
    s.createRoot("Props")->createChild("Holder");
}

// Registers a flow scene under a name for the life of the object and puts
// back what was registered there before.
class ScopedFlowScene {
public:
    ScopedFlowScene(std::string name, RootKind kind = RootKind::Game, bool stopTimeOnStart = false)
        : m_name(std::move(name)), m_previous(engine::SceneLoader::builder(m_name)) {
        engine::SceneLoader::registerScene(m_name, [n = m_name, kind, stopTimeOnStart](engine::Scene& s) {
            buildFlowScene(s, n, kind, stopTimeOnStart);
        });
    }
    ~ScopedFlowScene() {
        if (m_previous) engine::SceneLoader::registerScene(m_name, m_previous);
        else engine::SceneLoader::unregisterScene(m_name);
    }
    ScopedFlowScene(const ScopedFlowScene&) = delete;
    ScopedFlowScene& operator=(const ScopedFlowScene&) = delete;

private:
    std::string m_name;
    engine::SceneFn m_previous;
};

}  // namespace flowtest
