/*
 * Which parts of the bar show depends on the map focus, on the tutorials and on whether a cast is
 * running. setMode records the focus and switches the parts, and the two setActivePanel methods
 * later use that focus to hide or restore the right ones, with or without a fade. Each of these
 * ends in applyCarryGate, so the tutorial has the last word. The on... handlers open windows, ask
 * for a change of place or hand out the reward.
 */
#include "game/ui/play/UIPlayBottom.h"

#include <memory>

#include "framework/core/console/Console.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/tables/PreOrderRewardTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/PanelFade.h"
#include "game/ui/play/PlayTutorialGate.h"

namespace {
bool tutorialDone(int id) { return playTutorialDone(id); }

// Skips a missing entity and one already in the wanted state, so a repeated call does not switch
// it again.
void show(const engine::Ref<engine::Entity>& e, bool active) {
    if (e && e->activeSelf() != active) e->setActive(active);
}

}  // namespace

void UIPlayFishingButton::awake() {
    UITouchPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_btnCasting), "m_btnCasting is null");
    TLib::Console::assertion(static_cast<bool>(m_btnReeling), "m_btnReeling is null");
    TLib::Console::assertion(static_cast<bool>(m_objEffect), "m_objEffect is null");
}

void UIPlayFishingButton::initialize() {
    setMode(Mode::Casting);
    // Until the fishing tutorial is done the whole button is off, whatever the mode chosen above.
    entity()->setActive(tutorialDone(static_cast<int>(eTutorial::Fishing)));
}

void UIPlayFishingButton::setMode(Mode mode) {
    // Drops a number cast to Mode that matches no enumerator, leaving the mode and both buttons as
    // they were.
    if (mode != Mode::None && mode != Mode::Casting && mode != Mode::Reeling) return;
    m_mode = mode;
    // At most one of the two buttons is on, and Mode::None switches both off.
    if (m_btnCasting) m_btnCasting->entity()->setActive(mode == Mode::Casting);
    if (m_btnReeling) m_btnReeling->entity()->setActive(mode == Mode::Reeling);
}

void UIPlayFishingButton::setActive(bool active) {
    // Hiding goes through at once, while showing also needs the finished tutorial, so callers can
    // ask for it without checking.
    entity()->setActive(active && tutorialDone(static_cast<int>(eTutorial::Fishing)));
}

void UIPlayFishingButton::setActiveEffect(bool active) { show(m_objEffect, active); }

void UIPlayBottom::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiPlayFishingButton), "m_uiPlayFishingButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objGoButton), "m_objGoButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objLandButton), "m_objLandButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objPreOrderRewardButton), "m_objPreOrderRewardButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objOtherButtons), "m_objOtherButtons is null");
    auto* info = DBHelper::getDB<UserInfoDB>(eDB::Info);
    // Without the info data the button stays hidden, since nothing tells whether the reward was
    // taken.
    show(m_objPreOrderRewardButton, info && !info->isGetPreOrderReward());
}

void UIPlayBottom::initialize() {
    TLib::UIPanel::initialize();
    if (m_uiPlayFishingButton) m_uiPlayFishingButton->initialize();
    // A bar rebuilt after the reward was taken keeps its button hidden.
    auto* info = DBHelper::getDB<UserInfoDB>(eDB::Info);
    show(m_objPreOrderRewardButton, info && !info->isGetPreOrderReward());
    applyCarryGate();
}

// This only hides and never shows, so it has to run after every step that may have switched these
// parts on.
void UIPlayBottom::applyCarryGate() {
    if (tutorialDone(static_cast<int>(eTutorial::Carry))) return;
    show(m_objOtherButtons, false);
    show(m_objLandButton, false);
}

// The menus have a group of their own, added on first use, so they can fade while the rest of the
// bar stays visible.
engine::ui::CanvasGroup* UIPlayBottom::menuGroup() const {
    return m_objOtherButtons ? m_objOtherButtons->getOrAddComponent<engine::ui::CanvasGroup>() : nullptr;
}

// On land the go button shows, and the fishing and land buttons are off. Elsewhere it is the other
// way round, still subject to the tutorial gates.
void UIPlayBottom::setMode(eMapFocus focus) {
    m_mapFocus = focus;
    const bool land = focus == eMapFocus::Land;
    if (m_uiPlayFishingButton) m_uiPlayFishingButton->setActive(!land);
    show(m_objLandButton, !land);
    show(m_objGoButton, land);
    applyCarryGate();
}

void UIPlayBottom::setActivePanel(bool active, bool useFade, float fadeTime) {
    const bool land = m_mapFocus == eMapFocus::Land;
    // The focus is read once, at the call, so a hide that runs at the end of a fade works on the
    // parts chosen when it began. The Ref covers a bar that goes away during that fade.
    auto setParts = [self = engine::Ref<UIPlayBottom>(this), land](bool on) {
        UIPlayBottom* b = self.get();
        if (!b) return;
        if (land)
            show(b->m_objGoButton, on);
        else if (b->m_uiPlayFishingButton)
            b->m_uiPlayFishingButton->setActive(on);
        show(b->m_objOtherButtons, on);
        if (!land) show(b->m_objLandButton, on);
        b->applyCarryGate();
    };
    engine::ui::CanvasGroup* group = entity()->getOrAddComponent<engine::ui::CanvasGroup>();
    if (useFade && active) {
        // The parts go on before the fade in, or there would be nothing to see until it ended.
        setParts(true);
        PanelFade::fade(group, 0.f, 1.f, fadeTime, true);
    } else if (useFade) {
        // The parts go off only when the fade out has ended. If a show comes in between, say 0.1
        // seconds into a 0.3 second fade, PanelFade kills this fade, its callback never runs and
        // the parts stay on.
        PanelFade::fade(group, 1.f, 0.f, fadeTime, true, [setParts] { setParts(false); });
    } else {
        // Set at once; a bar left transparent by an earlier fade shows again.
        if (active) PanelFade::set(group, 1.f);
        setParts(active);
    }
    // In the fade out case setParts has not run yet, so the gate is applied here as well.
    applyCarryGate();
}

// The variant for a cast: it switches the menus and, away from land, the land button, but leaves
// the fishing and go buttons alone because the player still needs the fishing button. The fade
// runs on the menus' group and not on the bar's.
void UIPlayBottom::setActivePanelByFishing(bool active, bool useFade, float fadeTime) {
    const bool land = m_mapFocus == eMapFocus::Land;
    auto setParts = [self = engine::Ref<UIPlayBottom>(this), land](bool on) {
        UIPlayBottom* b = self.get();
        if (!b) return;
        show(b->m_objOtherButtons, on);
        if (!land) show(b->m_objLandButton, on);
        b->applyCarryGate();
    };
    engine::ui::CanvasGroup* group = menuGroup();
    if (useFade && active) {
        setParts(true);
        PanelFade::fade(group, 0.f, 1.f, fadeTime, true);
    } else if (useFade) {
        PanelFade::fade(group, 1.f, 0.f, fadeTime, true, [setParts] { setParts(false); });
    } else {
        // Brings back the alpha and the touches that an earlier fade out took from the menus.
        if (active) PanelFade::set(group, 1.f);
        setParts(active);
    }
    applyCarryGate();
}

void UIPlayBottom::onOpenQuestWindow() { WindowHelper::openQuestWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIPlayBottom::onOpenCarryWindow() {
    auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    // An equip id of 0 or less counts as having no boat, and the press then does nothing.
    if (!boats || boats->equipId() <= 0) return;
    WindowHelper::openCarryWindow(std::make_shared<UIGameWindowCreateData>());
}

void UIPlayBottom::onOpenFishingUpgradeWindow() {
    WindowHelper::openFishingUpgradeWindow(std::make_shared<UIGameWindowCreateData>());
}

void UIPlayBottom::onOpenMapWindow() {
    auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    // The same boat test as for the carry window, but here the player is told why nothing happens.
    if (!boats || boats->equipId() <= 0) {
        WindowHelper::openToastWindow(StringHelper::get(eString::MsgNeedBoat), nullptr, 1.f);
        return;
    }
    // The trip from the island is always asked for with row 1 of the map table.
    const MapRow* row = GameTableManager::instance()->getRow<MapRow>(eTable::Map, 1);
    if (!row) return;
    SceneHelper::moveFishingMapFromPlayScene(row, false);
}

void UIPlayBottom::onMoveLand() {
    PlayScene* play = MsgTargets::playSceneByName();
    // Already being on land makes the press a no-op. Without a play scene the test is skipped and
    // the move is still requested.
    if (play && play->getCurStateCase() == PlayStateMachine::eCase::Land) return;
    SceneHelper::moveLandMapByPlayScene();
}

void UIPlayBottom::onOpenAquarium() {
    auto* farms = DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm);
    TLib::Args args;
    // The farm to enter travels as the state's first argument, 0 when there is no farm data.
    args.emplace_back(farms ? farms->curFishFarmId : 0);
    GameMsgManager::instance()->addMsg(
        std::make_shared<MsgSetPlayState>(PlayStateMachine::eCase::MoveFishFarm, std::move(args)));
}

void UIPlayBottom::onOpenCatalogWindow() {
    WindowHelper::openCatalogWindow(std::make_shared<UIGameWindowCreateData>());
}

void UIPlayBottom::onOpenInventoryWindow() {
    WindowHelper::openInventoryWindow(std::make_shared<UIGameWindowCreateData>());
}

void UIPlayBottom::onOpenDecoWindow() { WindowHelper::openDecoWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIPlayBottom::opOpenShopWindow() { WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIPlayBottom::onGetPreOrderReward() {
    auto* info = DBHelper::getDB<UserInfoDB>(eDB::Info);
    // The saved flag is what makes the reward one-time: once it is set, a further press ends here.
    if (!info || info->isGetPreOrderReward()) return;
    const PreOrderRewardRow* row = GameTableManager::instance()->getRow<PreOrderRewardRow>(eTable::PreOrderReward, 1);
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    if (row) {
        auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
        for (size_t i = 0; i < row->itemLinkIds.size(); ++i) {
            // The ids and counts are parallel lists, and an id without a count gets 0. With three
            // ids and the counts 5 and 2, the third item is acquired with 0.
            const int count = i < row->counts.size() ? row->counts[i] : 0;
            if (items) items->acquire(row->itemLinkIds[i], count);
            const TotalItemRow* item =
                GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, row->itemLinkIds[i]);
            // An item missing from the table still adds an empty name, so that names and counts
            // keep the same length and index.
            data->spriteNames.push_back(item ? item->iconName : std::string());
            data->counts.push_back(count);
        }
    }
    data->titleName = StringHelper::get(eString::PreOrderReward);
    WindowHelper::openAcquireToastWindow(data, nullptr, 3.f);
    GameSoundManager::instance()->play(eResource::SeDisappear, TLib::SoundType::SE, 0, 0, false, 3);
    show(m_objPreOrderRewardButton, false);
    // From now on awake and initialize find the flag set and keep the button hidden.
    info->setIsGetPreOrderReward(true);
}
