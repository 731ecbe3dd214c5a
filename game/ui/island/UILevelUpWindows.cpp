/*
 * Runs the level-up windows for the altar and for buildings, with their timed list of unlock
 * notes. initialize() fills in the texts and adds the notes invisibly, then bindAnimation()
 * connects the window to its animator and starts it. The animator calls back twice: first to
 * reveal the notes one after another, then to lift the screen block that was set when the window
 * finished opening. Waits use real seconds and tweens are unscaled, so the sequence does not
 * depend on the game's time scale.
 */
#include "game/ui/island/UILevelUpWindows.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/tables/AltarTable.h"
#include "game/data/tables/BuildingRow.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/island/IslandUI.h"

using engine::tween::Ease;
using IslandUI::db;
using IslandUI::tables;

// Replaces the list instead of adding to it. Ids of zero or below mean no unlock and are dropped,
// so {0, 12, 7} gives two notes, 12 and 7; the layout is reloaded once, after the last one.
void UIUnlockLayoutGroup::addItems(const std::vector<int>& unlockIds) {
    removeAll();
    for (int id : unlockIds) {
        if (id <= 0) continue;
        auto data = std::make_shared<UIUnlockLayoutGroupItemCreateData>();
        data->unlockId = id;
        addData(data);
    }
    reload();
}

void UIUnlockLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_cgContent), "m_cgContent is null");
    TLib::Console::assertion(static_cast<bool>(m_textUnlock), "m_textUnlock is null");
    TLib::Console::assertion(static_cast<bool>(m_objWhite), "m_objWhite is null");
}

void UIUnlockLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIUnlockLayoutGroupItemCreateData>(createData);
    IslandUI::setText(m_textUnlock.get(), data ? IslandUI::unlockText(data->unlockId) : std::string());
    // Both parts start transparent, so the note takes up its place in the list but stays unseen
    // until playShowContent() runs.
    if (m_cgContent) m_cgContent->setAlpha(0.f);
    if (m_objWhite) m_objWhite->setAlpha(0.f);
}

void UIUnlockLayoutGroupItem::playShowContent(float delay) {
    // A routine still waiting out its delay is stopped first, so that two calls do not play the
    // reveal twice.
    if (m_coShow.isRunning()) stopRoutine(m_coShow);
    m_coShow = startRoutine(coShow(delay));
}

// After the delay the text rises 30 units into place and fades in over one second, while a white
// flash fades out in half a second. The tweens are started together and not awaited, so the
// routine ends while they are still playing. The content must belong at (0, 0) within its item,
// since that is where it ends up.
engine::Routine UIUnlockLayoutGroupItem::coShow(float delay) {
    co_await engine::waitRealSeconds(delay);
    if (auto* content = m_cgContent.get()) {
        if (auto* rect = content->entity()->transformAs<engine::ui::RectTransform>()) {
            rect->setAnchoredPosition({0, -30});
            engine::tween::anchorPos(rect, {0, 0}, 1.f)->setEase(Ease::OutBack)->setUnscaled();
        }
        content->setAlpha(0.f);
        engine::tween::fade(content, 1.f, 1.f)->setEase(Ease::Linear)->setUnscaled();
    }
    if (auto* white = m_objWhite.get()) {
        white->setAlpha(1.f);
        engine::tween::fade(white, 0.f, 0.5f)->setEase(Ease::OutQuad)->setUnscaled();
    }
}

// Each enabling plays the sequence from the beginning, after stopping a run still in progress.
void UILevelUpAnimation::onEnable() {
    if (m_coPlay.isRunning()) stopRoutine(m_coPlay);
    m_coPlay = startRoutine(coPlay(m_showUnlockTime, m_canCloseTime));
}

void UILevelUpAnimation::stop() {
    if (m_coPlay.isRunning()) stopRoutine(m_coPlay);
}

// Both times count from the start of the sequence, not from each other. With showAt 1 and closeAt
// 2.5 the second wait is 1.5 seconds; if closeAt is not later than showAt the wait is 0, and the
// notes are still announced before closing is allowed.
engine::Routine UILevelUpAnimation::coPlay(float showAt, float closeAt) {
    if (auto* pop = m_objPop.get()) {
        pop->transform()->setLocalScale({0.6f, 0.6f, 1});
        engine::tween::scale(pop->transform(), {1, 1, 1}, 0.4f)->setEase(Ease::OutBack)->setUnscaled();
    }
    co_await engine::waitRealSeconds(showAt);
    if (onShowUnlockList) onShowUnlockList();
    co_await engine::waitRealSeconds(closeAt > showAt ? closeAt - showAt : 0);
    if (onCanClose) onCanClose();
}

namespace {
void showNotes(UIUnlockLayoutGroup* list) {
    if (!list) return;
    float delay = 0.f;
    for (const auto& item : list->getItemEnumerator()) {
        if (auto* note = dynamic_cast<UIUnlockLayoutGroupItem*>(item.get())) note->playShowContent(delay);
        // Notes follow each other at 0, 0.3, 0.6 seconds and so on. The delay grows for an item of
        // another type too, which leaves a gap in its place.
        delay += 0.3f;
    }
}

// Works for a window type that has m_animator, onShowUnlockListEvent() and onCanCloseEvent().
template <class W>
void bindAnimation(W* window) {
    if (!window->m_animator) return;
    // The callbacks fire seconds later, so they hold a Ref and test it instead of keeping the raw
    // window pointer.
    engine::Ref<W> self(window);
    window->m_animator->onShowUnlockList = [self] {
        if (self) self->onShowUnlockListEvent();
    };
    window->m_animator->onCanClose = [self] {
        if (self) self->onCanCloseEvent();
    };
    // Enabling starts the animation.
    window->m_animator->setEnabled(false);
    // Switching off first makes this a real change of state even if the animator was already
    // enabled; otherwise onEnable() would not run. The callbacks are set before this so the new
    // run finds them.
    window->m_animator->setEnabled(true);
}
}  // namespace

void UIAltarLevelUpWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_textLevel), "m_textLevel is null");
    TLib::Console::assertion(static_cast<bool>(m_textLevelUp), "m_textLevelUp is null");
    TLib::Console::assertion(static_cast<bool>(m_unlockLayoutGroup), "m_unlockLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_animator), "m_animator is null");
}

void UIAltarLevelUpWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // The id and level come from the altar's user data, not from createData, so the new level must
    // be stored there before the window opens. Without that data the list is empty and the level
    // reads 0.
    auto* altar = db<UserAltarDB>(eDB::Altar);
    if (m_unlockLayoutGroup) {
        m_unlockLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        const auto* row = altar ? tables()->findRow<AltarRow>(eTable::Altar, altar->altarId()) : nullptr;
        m_unlockLayoutGroup->addItems(row ? row->unlockLinkIds : std::vector<int>{});
    }
    IslandUI::setText(m_textLevel.get(), StringHelper::get(eString::LevelUp, altar ? altar->level() : 0));
    IslandUI::setText(m_textLevelUp.get(),
                      StringHelper::get(eString::BuildingLevelUp, StringHelper::get(eString::Altar)));
    bindAnimation(this);
}

void UIAltarLevelUpWindow::onOpenEventDone() {
    UIGameWindow::onOpenEventDone();
    // The close timer has been running since initialize(), so opening has to finish before
    // m_canCloseTime is up: the block must be set here before onCanCloseEvent() clears it.
    setActiveScreenBlock(true);
}

void UIAltarLevelUpWindow::onCanCloseEvent() { setActiveScreenBlock(false); }

void UIAltarLevelUpWindow::onShowUnlockListEvent() { showNotes(m_unlockLayoutGroup.get()); }

void UIAltarLevelUpWindow::Dispose(bool disposing) {
    // The animator stops first, so that it cannot ask for the notes once the list is disposed of;
    // the base class goes last.
    if (m_animator) m_animator->stop();
    if (m_unlockLayoutGroup) m_unlockLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}

void UIBuildingLevelUpWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgBuildingIcon), "m_imgBuildingIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textTitle), "m_textTitle is null");
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_unlockLayoutGroup), "m_unlockLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_animator), "m_animator is null");
}

void UIBuildingLevelUpWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (auto data = std::dynamic_pointer_cast<UIBuildingLevelUpWindowCreateData>(createData)) {
        m_buildingType = data->buildingType;
        m_buildingId = data->buildingId;
    }
    if (m_unlockLayoutGroup) m_unlockLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    // Types other than Farm and Marina fall through to the House table.
    const eTable table = m_buildingType == eBuildingType::Farm     ? eTable::Farm
                         : m_buildingType == eBuildingType::Marina ? eTable::Marina
                                                                   : eTable::House;
    // With no valid id or no matching row, the icon and texts stay as they were and the list stays
    // empty, but the animation still runs and so still lifts the screen block.
    const auto* row = m_buildingId > 0 ? tables()->findRow<BuildingRow>(table, m_buildingId) : nullptr;
    if (row) {
        IslandUI::setSprite(m_imgBuildingIcon.get(), row->iconName);
        const std::string name = StringHelper::get(row->nameLinkId);
        // A Change row puts the building's name in the title and the upgrade text below it. Other
        // rows put the level in the title, so a row with level 3 shows 3 there, and name the
        // building in the description.
        if (row->upgradeType == eBuildingUpgradeType::Change) {
            IslandUI::setText(m_textTitle.get(), name);
            IslandUI::setText(m_textDesc.get(), StringHelper::get(eString::BuildingUpgrade, name));
        } else {
            IslandUI::setText(m_textTitle.get(), StringHelper::get(eString::LevelUp, row->level));
            IslandUI::setText(m_textDesc.get(), StringHelper::get(eString::BuildingLevelUp, name));
        }
        // A building row has a single unlock id, passed as a list of one; if it is 0, addItems()
        // drops it and no note appears.
        if (m_unlockLayoutGroup) m_unlockLayoutGroup->addItems({row->unlockLinkId});
    }
    bindAnimation(this);
}

void UIBuildingLevelUpWindow::onOpenEventDone() {
    UIGameWindow::onOpenEventDone();
    // The same order applies as for the altar window: block on once opened, off again when the
    // animator reports that closing is allowed.
    setActiveScreenBlock(true);
}

void UIBuildingLevelUpWindow::onCanCloseEvent() { setActiveScreenBlock(false); }

void UIBuildingLevelUpWindow::onShowUnlockListEvent() { showNotes(m_unlockLayoutGroup.get()); }

void UIBuildingLevelUpWindow::Dispose(bool disposing) {
    if (m_animator) m_animator->stop();
    if (m_unlockLayoutGroup) m_unlockLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}
