/*
 * The window owns no game data: it turns requests from the play and fishing states into switches
 * and fades on its parts. initialize sets up the bars, applies the map focus and then leaves the
 * display transparent, so a later setActiveMainPanel(true, ...) is needed to show it. The
 * ByFishing and ByMove variants work on the two bars without touching the display's own alpha.
 * Builders registered by other families are kept in one static list and run by buildAll.
 */
#include "game/ui/play/UIPlayWindow.h"

#include <memory>

#include "framework/core/console/Console.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/pause/UIMoreGameWindow.h"
#include "game/ui/play/PanelFade.h"
#include "game/world/rig/Player.h"

namespace {
// A function-local static is created on first use, so add works from static initialisers in
// whatever order the source files are initialised.
std::vector<UIPlayWindowPartBuilders::Builder>& builders() {
    static std::vector<UIPlayWindowPartBuilders::Builder> list;
    return list;
}
}  // namespace

// The result is always true; it exists so that a static variable can be initialised with the call.
// Registration order across source files is not fixed, so one builder must not rely on another
// having run.
bool UIPlayWindowPartBuilders::add(Builder builder) {
    builders().push_back(std::move(builder));
    return true;
}

void UIPlayWindowPartBuilders::buildAll(UIPlayWindowParts& parts) {
    for (const Builder& b : builders()) b(parts);
}

void UIPlayWindow::awake() {
    UIGameWindow::awake();
    using TLib::Console;
    Console::assertion(static_cast<bool>(m_windowCanvasGroup), "m_windowCanvasGroup is null");
    Console::assertion(static_cast<bool>(m_uiPlayTop), "m_uiPlayTop is null");
    Console::assertion(static_cast<bool>(m_uiPlayBottom), "m_uiPlayBottom is null");
    Console::assertion(static_cast<bool>(m_uiLandObjectsPanel), "m_uiLandObjectsPanel is null");
    Console::assertion(static_cast<bool>(m_gainItemHolder), "m_gainItemHolder is null");
    Console::assertion(static_cast<bool>(m_triggerTextHolder), "m_triggerTextHolder is null");
    Console::assertion(static_cast<bool>(m_uiPlayCastingPowerGauge), "m_uiPlayCastingPowerGauge is null");
    Console::assertion(static_cast<bool>(m_uiMoveTouchPanel), "m_uiMoveTouchPanel is null");
    Console::assertion(static_cast<bool>(m_uiWaterDepth), "m_uiWaterDepth is null");
}

void UIPlayWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (m_uiPlayTop) m_uiPlayTop->initialize();
    if (m_uiPlayBottom) m_uiPlayBottom->initialize();
    auto data = std::dynamic_pointer_cast<UIPlayWindowCreateData>(createData);
    // Create data that is null or of another type falls back to Land.
    setMode(data ? data->mapFocus : eMapFocus::Land);
    // Invisible until the play states fade it in.
    setActiveMainPanel(false, false);
    if (m_uiWaterDepth) m_uiWaterDepth->setActive(false);
    if (m_uiPlayCastingPowerGauge) m_uiPlayCastingPowerGauge->setAcitve(false);
}

UIPlayFishingButton* UIPlayWindow::fishingButton() const {
    return m_uiPlayBottom ? m_uiPlayBottom->uiPlayFishingButton() : nullptr;
}

// The building buttons and the steering panel cover the same area, so exactly one of them is on:
// the buttons for Land, the steering panel for every other focus.
void UIPlayWindow::setMode(eMapFocus focus) {
    m_mapFocus = focus;
    if (m_uiPlayBottom) m_uiPlayBottom->setMode(focus);
    const bool land = focus == eMapFocus::Land;
    if (m_uiLandObjectsPanel) m_uiLandObjectsPanel->setShown(land);
    if (m_uiMoveTouchPanel) m_uiMoveTouchPanel->entity()->setActive(!land);
}

void UIPlayWindow::setActiveMainPanel(bool active, bool useFade) {
    engine::ui::CanvasGroup* display = m_windowCanvasGroup.get();
    UIPlayFishingButton* button = fishingButton();
    if (active) {
        if (useFade)
            PanelFade::fade(display, 0.f, 1.f, kFadeTime, true);
        else
            PanelFade::set(display, 1.f);
        if (button) button->setActiveEffect(true);
    } else if (useFade) {
        // The button's effect stays on until the fade has ended, so it fades with the display. The
        // Ref covers a button destroyed before then.
        PanelFade::fade(display, 1.f, 0.f, kFadeTime, true, [b = engine::Ref<UIPlayFishingButton>(button)] {
            if (b) b->setActiveEffect(false);
        });
    } else {
        PanelFade::set(display, 0.f);
        if (button) button->setActiveEffect(false);
    }
    // The chests lie under the display and fade along with it, so they get no fade of their own
    // here.
    if (m_uiPlayTop) m_uiPlayTop->setChestInteractable(active, false, kFadeTime);
}

void UIPlayWindow::setActiveMainPanelByFishing(bool active, bool useFade) {
    if (m_uiPlayBottom) m_uiPlayBottom->setActivePanelByFishing(active, useFade, kFadeTime);
    if (m_uiPlayTop) m_uiPlayTop->setActivePanelByFishing(active, useFade, kFadeTime);
}

// Differs from the ByFishing variant in also switching the fishing button itself.
void UIPlayWindow::setActiveMainPanelByMove(bool active, bool useFade) {
    if (m_uiPlayBottom) m_uiPlayBottom->setActivePanelByFishing(active, useFade, kFadeTime);
    if (UIPlayFishingButton* button = fishingButton()) button->setActive(active);
    if (m_uiPlayTop) m_uiPlayTop->setActivePanelByFishing(active, useFade, kFadeTime);
}

// Back does nothing while a tutorial runs, outside the Fishing state, or when the window it would
// open is already open.
void UIPlayWindow::back() {
    if (TutorialManager::instance()->isRunning()) return;
    PlayScene* play = MsgTargets::playSceneByName();
    if (!play || play->getCurStateCase() != PlayStateMachine::eCase::Fishing) return;
    if (GameUIManager::instance()->isOpenedByPath(eWindow::MoreGameWindow)) return;
    FishingManager* fishing = play->fishingMgr();
    Player* player = fishing ? fishing->player() : nullptr;
    // Time keeps running only for a player in Idle; any other state, or no player at all, asks for
    // a stop.
    const bool stopTime = !player || player->getCurStateCase() != FishingStateMachine::eCase::Idle;
    auto data = std::make_shared<UIMoreGameWindowCreateData>();
    data->isShowQuitButton = true;
    // Game time stops only with a window there to bring it back.
    UIMoreGameWindow* window = WindowHelper::openMoreGameWindow(data);
    if (window && stopTime) window->stopGameTime();
}
