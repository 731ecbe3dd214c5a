/*
 * Builds four buttons that float over the island's buildings and open their windows. build()
 * creates the hierarchy switched off; setShown(true) then gives the trackers a canvas, activates
 * the panel and runs initialize(), in that order. There each button looks its building up through
 * the map manager and passes the building's anchor to its tracker. A click runs the button's
 * onClickOpen(), which opens the matching window with default data.
 */
#include "game/ui/island/UILandObjectsPanel.h"

#include <memory>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eString.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/land/LandBuildings.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/map/MapManager.h"

namespace {
// Gives null both when there is no map manager and when the manager has no island map, so callers
// test the result before using it.
LandFieldMap* island() {
    auto* maps = MapManager::isInstantiated() ? MapManager::instance() : nullptr;
    return maps ? maps->landFieldMap() : nullptr;
}

std::shared_ptr<UIGameWindowCreateData> plain() { return std::make_shared<UIGameWindowCreateData>(); }
}  // namespace

void UILandObjectButton::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_btnOpen), "m_btnOpen is null");
    TLib::Console::assertion(static_cast<bool>(m_tracker), "m_tracker is null");
}

UIWorldPositionTracker* UILandObjectButton::tracker() const { return m_tracker.get(); }

void UILandObjectButton::follow(engine::Transform* anchor) {
    if (anchor && m_tracker) m_tracker->setWorldTarget(anchor);
}

void UILandHouseButton::initialize() {
    // The map and the building may both be absent, in which case the tracker keeps its last
    // target. The lookup runs again on each showing, so an anchor from a newly loaded map is
    // picked up then.
    if (auto* map = island(); map && map->house()) follow(map->house()->buttonDummy());
}
void UILandHouseButton::onClickOpen() { WindowHelper::openHouseWindow(plain()); }

void UILandFarmButton::initialize() {
    if (auto* map = island(); map && map->farm()) follow(map->farm()->buttonDummy());
}
void UILandFarmButton::onClickOpen() { WindowHelper::openFarmWindow(plain()); }

void UILandMarinaButton::initialize() {
    if (auto* map = island(); map && map->marina()) follow(map->marina()->buttonDummy());
}
void UILandMarinaButton::onClickOpen() { WindowHelper::openMarinaWindow(plain()); }

void UILandAltarButton::initialize() {
    if (auto* map = island(); map && map->altar()) follow(map->altar()->buttonDummy());
}
void UILandAltarButton::onClickOpen() { WindowHelper::openAltarWindow(plain()); }

void UILandObjectsPanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiLandHouseButton), "m_uiLandHouseButton is null");
    TLib::Console::assertion(static_cast<bool>(m_uiLandFarmButton), "m_uiLandFarmButton is null");
    TLib::Console::assertion(static_cast<bool>(m_uiLandMarinaButton), "m_uiLandMarinaButton is null");
    TLib::Console::assertion(static_cast<bool>(m_uiLandAltarButton), "m_uiLandAltarButton is null");
}

void UILandObjectsPanel::initialize() {
    TLib::UIPanel::initialize();
    // The flag only tells start() that this has run. Calling initialize() again is allowed and
    // points the trackers at the current anchors.
    m_initialized = true;
    if (m_uiLandHouseButton) m_uiLandHouseButton->initialize();
    if (m_uiLandFarmButton) m_uiLandFarmButton->initialize();
    if (m_uiLandMarinaButton) m_uiLandMarinaButton->initialize();
    if (m_uiLandAltarButton) m_uiLandAltarButton->initialize();
}

void UILandObjectsPanel::start() {
    // When setShown(true) has already initialised the panel, there is nothing left to do here.
    if (!m_initialized) initialize();
}

void UILandObjectsPanel::setShown(bool shown) {
    // A repeated call with the same value stops here, so it does not read the anchors again; the
    // panel has to be hidden and shown for that.
    if (shown == entity()->activeSelf()) return;
    if (shown) {
        engine::ui::Canvas* canvas =
            GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
        // The panel is still inactive at this point, so the search has to include inactive
        // children (true). Only an empty canvas is filled in, which keeps one assigned earlier.
        for (auto* tracker : entity()->getComponentsInChildren<UIWorldPositionTracker>(true))
            if (!tracker->m_rootCanvas) tracker->m_rootCanvas = canvas;
    }
    // Activation comes after the canvases are set, because the trackers wake here and should find
    // theirs in place.
    entity()->setActive(shown);
    if (shown) initialize();
}

UILandObjectsPanel* UILandObjectsPanel::ofPlayWindow() {
    if (!GameUIManager::isInstantiated()) return nullptr;
    auto* play = GameUIManager::instance()->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath);
    // The true argument matters: the panel is built inactive, and a search of active children
    // alone would miss it until its first showing.
    return play ? play->entity()->getComponentInChildren<UILandObjectsPanel>(true) : nullptr;
}

namespace {
// B supplies the anchor lookup and the click action; the rest of the button is the same for all
// four. B needs m_tracker, m_btnOpen and onClickOpen(), and x is the offset from the panel's
// centre.
template <class B>
B* landButton(engine::Node panel, const char* name, int stringId, const char* icon, float x) {
    namespace wf = WindowFrame;
    using engine::ui::TextAnchor;
    engine::Node root = panel.child(name).rect({0.5f, 0.5f}, {200, 96}).anchoredPosition({x, 0});
    auto* button = root.add<B>();
    button->m_tracker = root.add<UIWorldPositionTracker>();
    wf::image(root, Style::kButtonSprite, Style::kSeaDeep, true)->setColor({0.06f, 0.30f, 0.50f, 0.9f});
    button->m_btnOpen = root.add<engine::ui::Button>();
    // The handler holds a Ref and tests it on each click, so a click that comes after the button
    // is gone does nothing.
    button->m_btnOpen->onClick([r = engine::Ref<B>(button)] {
        if (r) r->onClickOpen();
    });
    // The icon ignores raycasts so that a press on it reaches the button behind.
    wf::image(root.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {72, 72}), icon, Style::kWhite)
        ->setRaycastTarget(false);
    // The label stretches with its parent: in a button 200 wide it starts at 84, just past the
    // icon's right edge at 80, and is 200 - 92 = 108 wide, which leaves 8 free on the right.
    auto* label = wf::stringText(root.child("Label").rect({0, 0}, {1, 1}, {0, 0.5f}, {84, 0}, {-92, -8}), stringId,
                                 Style::kSmallSize - 4, Style::kWhite, TextAnchor::MiddleCenter);
    label->setWrap(true);
    return button;
}
}  // namespace

UILandObjectsPanel* UILandObjectsPanel::build(engine::Node parent) {
    engine::Node root = parent.child("LandObjectsPanel").fullScreen();
    auto* panel = root.add<UILandObjectsPanel>();
    // Switched off before the buttons are added, so they do not wake while m_btnOpen and m_tracker
    // are still unset; their awake() asserts both.
    root.active(false);
    // Until the island places them, the buttons wait in a row above the bottom bar.
    panel->m_uiLandHouseButton =
        landButton<UILandHouseButton>(root, "HouseButton", static_cast<int>(eString::House), "icon_house_01", -540);
    // Each x is 220 past the one before, a width of 200 plus a gap of 20: -540, -320, -100, 120.
    panel->m_uiLandFarmButton =
        landButton<UILandFarmButton>(root, "FarmButton", static_cast<int>(eString::Farm), "icon_farm_01", -320);
    panel->m_uiLandMarinaButton =
        landButton<UILandMarinaButton>(root, "MarinaButton", static_cast<int>(eString::Marina), "icon_marina_01", -100);
    panel->m_uiLandAltarButton =
        landButton<UILandAltarButton>(root, "AltarButton", static_cast<int>(eString::Altar), "land_altar", 120);
    TutorialTagListener::add(panel->m_uiLandMarinaButton->entity(), "LandMarinaButton");
    TutorialTagListener::add(panel->m_uiLandFarmButton->entity(), "LandFarmButton");
    // landButton() leaves y at 0, so this lowers the whole row by 300 and keeps each x: the house
    // button goes from (-540, 0) to (-540, -300).
    for (auto* e : {panel->m_uiLandHouseButton->entity(), panel->m_uiLandFarmButton->entity(),
                    panel->m_uiLandMarinaButton->entity(), panel->m_uiLandAltarButton->entity()})
        e->transformAs<engine::ui::RectTransform>()->setAnchoredPosition(
            e->transformAs<engine::ui::RectTransform>()->anchoredPosition() + engine::Vector2{0, -300});
    return panel;
}
