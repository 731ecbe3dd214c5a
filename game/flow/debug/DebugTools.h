#pragma once
// Where the debug tools come in: with the debug setting on, the play scene
// carries the cheat panel, both frame-rate overlays and a menu of the test
// scenes ("JsonTest", "Samples"), whose own menus lead back to the game.
// Without it none of them exists.
#include "engine/ui/Gui.h"
#include "game/flow/scene/GameScene.h"

namespace engine {
class Scene;
}

class DebugTools {
public:
    static bool isDebugMode();
    // The tools on a scene being built; nothing outside debug mode.
    static void attach(engine::Scene& scene);

    // The menus' buttons: one column at the right edge of the screen.
    static engine::ui::GuiRect menuRect(int index);
    static engine::ui::GuiStyle buttonStyle();
    // From a test scene back to "Play", behind the scene-loading screen.
    static void backToGame();
};

// The root of the test scenes.
class DebugTestScene : public GameScene {
protected:
    void initialize() override { GameScene::initialize(); }
};

// The play scene's menu of the test scenes.
class DebugMenu : public engine::ui::GuiBehaviour {
public:
    void onGUI() override;
};
