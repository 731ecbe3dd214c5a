/*
 * Adds the debug tools to a scene and moves between the game and its test scenes. attach does
 * nothing outside debug mode; inside it, it adds the cheat panel, the two frame-rate overlays and
 * DebugMenu. The menu's buttons and backToGame change scenes by the same helper, which hands the
 * load to the loading screen. menuRect and buttonStyle are shared with the test scenes, so their
 * menus look alike.
 */
#include "game/flow/debug/DebugTools.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Templates.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eUILoading.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/debug/FPSDisplay.h"
#include "game/flow/debug/Fps.h"
#include "game/flow/debug/UICheat.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"

namespace {
// The scene load is added as an item of the loading screen's container before the screen is
// started, so the screen has its work from the beginning.
void loadBehindScreen(const char* scene) {
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->container->add(std::make_shared<GameLoadingItemLoadScene>(scene, std::make_shared<GameLoadSceneData>()));
    GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
}
}  // namespace

bool DebugTools::isDebugMode() {
    // Missing settings count as debug mode off.
    const DebugSettings* debug = DebugSettings::instance();
    return debug && debug->isDebugMode();
}

void DebugTools::attach(engine::Scene& scene) {
    if (!isDebugMode()) return;
    // The cheat panel is optional: if its template cannot be built, the overlays and the menu are
    // still added.
    if (auto tree = engine::Templates::build(UICheat::kPath)) scene.addRoot(std::move(tree));
    engine::Entity* overlay = scene.createRoot("DebugOverlay");
    overlay->addComponent<Fps>();
    // Under the other overlay's line.
    overlay->addComponent<FPSDisplay>()->m_position = {10, 44};
    overlay->addComponent<DebugMenu>();
}

// Index 0 is the top button, and each further one sits 76 lower (64 height plus 12 gap). On a 1920
// by 1080 screen button 0 is at x 1624, y 324 and button 1 at y 400.
engine::ui::GuiRect DebugTools::menuRect(int index) {
    const float w = 280, h = 64, gap = 12;
    const float x = static_cast<float>(engine::Screen::width()) - w - 16;
    const float y = static_cast<float>(engine::Screen::height()) * 0.3f + index * (h + gap);
    return {x, y, w, h};
}

engine::ui::GuiStyle DebugTools::buttonStyle() {
    engine::ui::GuiStyle style = engine::ui::GuiStyle::button();
    style.fontSize = 26;
    style.font = "Font/NotoSans-Bold";
    return style;
}

void DebugTools::backToGame() { loadBehindScreen(eScene::Play); }

void DebugMenu::onGUI() {
    using engine::ui::Gui;
    const auto style = DebugTools::buttonStyle();
    if (Gui::button(DebugTools::menuRect(0), "JSON test", style)) loadBehindScreen(eScene::JsonTest);
    if (Gui::button(DebugTools::menuRect(1), "Samples", style)) loadBehindScreen(eScene::Samples);
}
