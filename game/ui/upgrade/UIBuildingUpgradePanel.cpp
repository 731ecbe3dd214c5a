/*
 * Shows the next step of a house, farm or marina and carries out its purchase. The saved state and
 * the table row are looked up anew for each refresh and each purchase, so the building type is the
 * one piece of state the panel itself keeps. A purchase takes the cost, moves the database on,
 * sends refresh messages and opens the level-up window. Closing that window starts the cut scenes,
 * which the fades surround and during which the building's window is hidden.
 */
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/keys/eCutScene.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/keys/eTutorialTag.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetActiveBlur.h"
#include "game/flow/msg/MsgUIRefreshBoat.h"
#include "game/flow/msg/MsgUIRefreshBuildingTab.h"
#include "game/flow/msg/MsgUIRefreshFarmAnimals.h"
#include "game/flow/msg/MsgUIRefreshFoodItems.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/island/IslandUI.h"
#include "game/ui/island/UILevelUpWindows.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"

using IslandUI::db;
using IslandUI::tables;

namespace {

// The farm's tutorial first rings the first pen's work button. A pen the player
// set to work before the fade-in shows no such button, and the step, which lets
// nothing else take a press, would hold the game for good: the tutorial waits
// for a later upgrade then.
bool firstPenIdle() {
    // One active button among the tagged objects is enough. A missing listener counts as no idle
    // pen, so the tutorial is put off rather than started without a target.
    TutorialTagListener* work = TutorialManager::instance()->getTagListener(eTutorialTag::ClickProductEgg);
    if (!work) return false;
    for (const auto& e : work->tutorialObjects())
        if (e && e->activeSelf()) return true;
    return false;
}

// A snapshot of one building's saved state. It does not follow the database, so it is out of date
// once an upgrade has run. The defaults, with tableId 0, stand for a building not yet built and
// also for a missing database.
struct Building {
    int tableId = 0;
    bool maxUpgrade = false;
    int level = 0;
};

Building current(eBuildingType type) {
    // A generic lambda, because it is used with three database types that offer the same three
    // getters.
    auto read = [](auto* d) { return d ? Building{d->tableId(), d->isMaxUpgrade(), d->level()} : Building{}; };
    switch (type) {
        case eBuildingType::House: return read(db<UserHouseDB>(eDB::House));
        case eBuildingType::Farm: return read(db<UserFarmDB>(eDB::Farm));
        case eBuildingType::Marina: return read(db<UserMarinaDB>(eDB::Marina));
    }
    return {};
}

eTable tableOf(eBuildingType type) {
    switch (type) {
        case eBuildingType::Farm: return eTable::Farm;
        case eBuildingType::Marina: return eTable::Marina;
        default: return eTable::House;
    }
}

const BuildingRow* row(eBuildingType type, int id) {
    // Row ids count from 1, so zero or less gives null without a table lookup.
    if (id <= 0) return nullptr;
    return tables()->findRow<BuildingRow>(tableOf(type), id);
}

// The row a paid upgrade leads to: row 1 for a first construction.
const BuildingRow* nextRow(eBuildingType type, const Building& b) {
    if (b.tableId <= 0) return row(type, 1);
    // Follows the chain one step: a current row with nextId 4 gives row 4, and one with nextId 0
    // gives null. Null also covers a current row the table lacks. Callers take null as nothing to
    // show or buy.
    const BuildingRow* cur = row(type, b.tableId);
    return cur && cur->nextId > 0 ? row(type, cur->nextId) : nullptr;
}

// A farm row carries a list of cut scenes, a house or marina row a single one, so each is looked
// up by its own row type. Ids of zero or less mean no scene and are dropped: a farm list of 5, 0,
// 7 gives 5 and 7. A missing row gives an empty list, and then no scene is queued.
std::vector<int> cutscenesOf(eBuildingType type, int rowId) {
    std::vector<int> ids;
    if (type == eBuildingType::Farm) {
        if (const auto* r = tables()->findRow<FarmRow>(eTable::Farm, rowId))
            for (int id : r->cutsceneLinkIds)
                if (id > 0) ids.push_back(id);
    } else if (type == eBuildingType::House) {
        if (const auto* r = tables()->findRow<HouseRow>(eTable::House, rowId); r && r->cutsceneLinkId > 0)
            ids.push_back(r->cutsceneLinkId);
    } else if (const auto* r = tables()->findRow<MarinaRow>(eTable::Marina, rowId); r && r->cutsceneLinkId > 0) {
        ids.push_back(r->cutsceneLinkId);
    }
    return ids;
}

// Applies the badges again after an upgrade: the one for each building, the two of the building
// concerned, and the quest badge, which is applied whatever the type.
void applyBadges(eBuildingType type) {
    UIMarkerManager::apply(eMarkerType::EachBuildingUpgrade);
    switch (type) {
        case eBuildingType::House:
            UIMarkerManager::apply(eMarkerType::HouseUpgrade);
            UIMarkerManager::apply(eMarkerType::HouseAll);
            break;
        case eBuildingType::Farm:
            UIMarkerManager::apply(eMarkerType::FarmUpgrade);
            UIMarkerManager::apply(eMarkerType::FarmAll);
            break;
        case eBuildingType::Marina:
            UIMarkerManager::apply(eMarkerType::MarinaUpgrade);
            UIMarkerManager::apply(eMarkerType::MarinaAll);
            break;
    }
    UIMarkerManager::apply(eMarkerType::QuestAll);
}

}  // namespace

// Names each reference the template left unset, so a broken template is reported here instead of
// turning up later as an empty part of the panel.
void UIBuildingUpgradePanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_textLevel), "m_textLevel is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textGoldPrice), "m_textGoldPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_cgNeedItemPanel), "m_cgNeedItemPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objLockPanel), "m_objLockPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textLock), "m_textLock is null");
    TLib::Console::assertion(static_cast<bool>(m_objUnlockPanel), "m_objUnlockPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textUnlock), "m_textUnlock is null");
    TLib::Console::assertion(static_cast<bool>(m_objMaxPanel), "m_objMaxPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_needItemLayoutGroup), "m_needItemLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_uiMarker), "m_uiMarker is null");
}

void UIBuildingUpgradePanel::initialize(eBuildingType buildingType) {
    // The type has to be stored before refresh, which picks the database and the table by it. The
    // marker gets the same type as its argument, since the three buildings share one marker kind.
    m_buildingType = buildingType;
    if (m_needItemLayoutGroup) m_needItemLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    if (m_uiMarker) {
        m_uiMarker->setData(eMarkerType::EachBuildingUpgrade, {static_cast<int>(buildingType)});
        m_uiMarker->apply();
    }
    refresh();
}

const BuildingRow* UIBuildingUpgradePanel::shownRow(eBuildingType type) {
    const Building b = current(type);
    if (b.tableId <= 0) return row(type, 1);
    // Tested before nextRow, so a building at the maximum shows its own row whatever nextId holds.
    if (b.maxUpgrade) return row(type, b.tableId);
    return nextRow(type, b);
}

void UIBuildingUpgradePanel::refresh() {
    switch (m_buildingType) {
        case eBuildingType::House:
        case eBuildingType::Farm:
        case eBuildingType::Marina: refreshShown(); break;
    }
}

void UIBuildingUpgradePanel::refreshShown() {
    const Building b = current(m_buildingType);
    const BuildingRow* r = shownRow(m_buildingType);
    // Without a row the panel keeps its previous contents instead of being filled in halfway.
    if (!r) return;
    IslandUI::setText(m_textName.get(), StringHelper::get(r->nameLinkId));
    IslandUI::setText(m_textDesc.get(), StringHelper::get(r->descLinkId));
    IslandUI::setSprite(m_imgIcon.get(), r->iconName);

    // A Change row hides the level text, so the other cases must switch it on again. A house at
    // the maximum shows its one level. Otherwise the saved level and the row's level are shown as
    // a pair, such as 3 and 4 when level 3 is about to become 4.
    auto writeLevel = [&] {
        if (!m_textLevel) return;
        if (r->upgradeType == eBuildingUpgradeType::Change) {
            m_textLevel->entity()->setActive(false);
            return;
        }
        m_textLevel->entity()->setActive(true);
        if (m_buildingType == eBuildingType::House && b.maxUpgrade)
            IslandUI::setText(m_textLevel.get(), StringHelper::get(eString::Lv, b.level));
        else IslandUI::setText(m_textLevel.get(), StringHelper::get(eString::LvToLv, b.level, r->level));
    };
    // The marina's level text is left as it was at the maximum.
    if (m_buildingType != eBuildingType::Marina || !b.maxUpgrade) writeLevel();

    // At the maximum one panel replaces the cost, lock and unlock parts. The early return leaves
    // the cost list and the price text unwritten.
    if (b.maxUpgrade) {
        IslandUI::setActive(m_cgNeedItemPanel ? m_cgNeedItemPanel->entity() : nullptr, false);
        IslandUI::setActive(m_objUnlockPanel.get(), false);
        IslandUI::setActive(m_objLockPanel.get(), false);
        IslandUI::setActive(m_objMaxPanel.get(), true);
        return;
    }
    IslandUI::setActive(m_objMaxPanel.get(), false);
    IslandUI::setActive(m_cgNeedItemPanel ? m_cgNeedItemPanel->entity() : nullptr, true);
    auto* altar = db<UserAltarDB>(eDB::Altar);
    // Reaching the needed level is enough: a row needing 5 is locked at altar level 4 and open at
    // 5. Without an altar database the level counts as 0, so a row with a positive need is locked.
    const bool locked = (altar ? altar->level() : 0) < r->needUserLevel;
    if (auto* cg = m_cgNeedItemPanel.get()) {
        // A locked cost is dimmed to a quarter and takes no input, yet it stays on screen for the
        // player to read. The open case must set the three values back, as the same group is used
        // for both.
        cg->setAlpha(locked ? 0.25f : 1.f);
        cg->setInteractable(!locked);
        cg->setBlocksRaycasts(!locked);
    }
    IslandUI::setActive(m_objLockPanel.get(), locked);
    if (locked) IslandUI::setText(m_textLock.get(), StringHelper::get(eString::NeedAltarLevel, r->needUserLevel));

    if (auto* list = m_needItemLayoutGroup.get()) {
        // Refresh runs again after purchases, so the previous row's items are cleared before the
        // new ones go in.
        list->removeAll();
        list->addItems(r->needItemLinkIds, r->needItemCounts);
    }
    IslandUI::setActive(m_objUnlockPanel.get(), r->unlockLinkId > 0);
    if (r->unlockLinkId > 0) IslandUI::setText(m_textUnlock.get(), IslandUI::unlockText(r->unlockLinkId));
    // Gold is one entry in the item cost and is picked out for the price text. A result below zero
    // is shown as 0.
    const int gold = ItemTableHelper::pickCount(UserItemDB::GoldItemId, r->needItemLinkIds, r->needItemCounts);
    IslandUI::setText(m_textGoldPrice.get(), IslandUI::comma(gold > 0 ? gold : 0));
}

void UIBuildingUpgradePanel::onUpgrade() { upgrade(); }

void UIBuildingUpgradePanel::upgrade() {
    const eBuildingType type = m_buildingType;
    const Building b = current(type);
    if (b.maxUpgrade) return;
    const BuildingRow* next = nextRow(type, b);
    if (!next) return;
    // The maximum and the missing row are ruled out before this call, so nothing is taken when
    // there is no step to move to. Once it succeeds the cost is gone, and the code below has to
    // move the building on.
    if (!IslandUI::payCost(next->needItemLinkIds, next->needItemCounts)) return;
    // The id of the row just bought is kept for the animals, the level-up window and the cut
    // scenes, so that none of them depends on the saved state at a later time.
    const int paid = next->id;
    switch (type) {
        // The house panel is not refreshed here but in runLevelUpSequence, so it goes on showing
        // the step just bought until the level-up window closes. The farm and the marina refresh
        // at once.
        case eBuildingType::House:
            db<UserHouseDB>(eDB::House)->upgrade();
            GameMsgManager::send<MsgUIRefreshFoodItems>();
            break;
        case eBuildingType::Farm:
            db<UserFarmDB>(eDB::Farm)->upgrade();
            // The animals follow after the farm itself and before the message, so whoever handles
            // it finds both already upgraded.
            if (auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal)) animals->upgrade(paid);
            refresh();
            GameMsgManager::send<MsgUIRefreshFarmAnimals>();
            break;
        case eBuildingType::Marina:
            db<UserMarinaDB>(eDB::Marina)->upgrade();
            refresh();
            GameMsgManager::send<MsgUIRefreshBoat>();
            break;
    }
    GameMsgManager::send<MsgUIRefreshBuildingTab>(type);
    applyBadges(type);

    auto data = std::make_shared<UIBuildingLevelUpWindowCreateData>();
    data->buildingType = type;
    data->buildingId = paid;
    // The type and row id are captured by value, so the scenes still belong to the purchase if the
    // panel has been given another building meanwhile. If the panel itself is gone, no scenes are
    // played.
    data->closeCallback = [self = engine::Ref<UIBuildingUpgradePanel>(this), type, paid] {
        if (self) self->runLevelUpSequence(type, paid);
    };
    WindowHelper::openBuildingLevelUpWindow(data);
    IslandUI::playSound(eResource::SeCrafting);
}

void UIBuildingUpgradePanel::runLevelUpSequence(eBuildingType type, int paidRowId) {
    if (type == eBuildingType::House) refresh();
    auto* cutscenes = GameCutSceneManager::isInstantiated() ? GameCutSceneManager::instance() : nullptr;
    if (!cutscenes) return;
    for (int id : cutscenesOf(type, paidRowId)) cutscenes->addPlayList(id, std::make_shared<GameCutSceneCreateData>());
    // Returns before the fades are added, so the screen does not fade out and in around nothing.
    // The count covers the whole play list, including scenes that were queued before this call.
    if (cutscenes->playListCount() == 0) return;

    // The fade-out hides the building's window and the fade-in shows that one
    // again, even when another window has come on top meanwhile. One the
    // player closed before the fade-out ended is neither hidden nor brought
    // back (the window below it, the play bar, is no building's).
    auto hidden = std::make_shared<engine::Ref<UIGameWindow>>();
    auto fadeOut = std::make_shared<GameCutSceneCreateData>();
    engine::Ref<UIGameWindow> own(entity()->getComponentInParent<UIGameWindow>());
    // The two fade callbacks share the hidden reference. It stays empty until the fade-out really
    // hides a window, which is how the fade-in can tell whether there is one to bring back.
    fadeOut->doneCallback = [hidden, own] {
        UIGameWindow* w = own.get();
        if (w && GameUIManager::instance()->existWindow(w->entity()->name())) {
            *hidden = own;
            w->entity()->setActive(false);
        }
        // The blur's stop goes with it, so the cut scenes run.
        GameMsgManager::send<MsgSetActiveBlur>(false);
    };
    auto fadeIn = std::make_shared<GameCutSceneCreateData>();
    fadeIn->initializeCallback = [hidden, type] {
        // A window closed meanwhile stays closed: shown again it could take no tap nor the back key, and
        // nothing would start time. The farm's tutorial rings the farm window's buttons, so it runs only
        // with that window back.
        UIGameWindow* w = hidden->get();
        if (!w || !GameUIManager::instance()->existWindow(w->entity()->name())) return;
        w->entity()->setActive(true);
        // Turns on again the blur that the fade-out callback turned off, now that the window is
        // back.
        GameMsgManager::send<MsgSetActiveBlur>(true);
        if (type == eBuildingType::Farm && firstPenIdle())
            TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::FarmAnimal), false);
    };
    // The building's scenes are already queued, so the fade-out goes to the front and the fade-in
    // to the end: scenes 7 and 8 play as fade-out, 7, 8, fade-in. The list is complete before play
    // starts it.
    cutscenes->addPlayListFirst(static_cast<int>(eCutScene::FadeOut), fadeOut);
    cutscenes->addPlayList(static_cast<int>(eCutScene::FadeIn), fadeIn);
    cutscenes->play();
}
