/*
 * Decides which side tabs of the house, farm and marina windows can be opened. Each item works out
 * its lock from its building's database and keeps the result, and the tab group reads that kept
 * result before it lets a selection through. A building that has just been built therefore opens
 * its tabs only after a refresh. Selecting a house or farm item also changes the top widget to the
 * currencies that tab spends or shows.
 */
#include "game/ui/island/UIBuildingTab.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/keys/eTutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/island/IslandUI.h"

namespace {
// A missing database and a table id of 0 or less both count as not built, so a tab stays locked
// when in doubt.
template <class DB>
bool notBuilt(eDB key) {
    auto* building = IslandUI::db<DB>(key);
    return !building || building->tableId() <= 0;
}

void showWidget(UITopWidget* widget, std::vector<eUITopWidget> flags) {
    if (!widget) return;
    // Reset goes first, in its own call, so that the flags of the previous tab are cleared before
    // the new ones are set.
    widget->setUI({eUITopWidget::Reset});
    widget->setUI(flags);
    widget->refresh();
}
}  // namespace

void UIBuildingTab::setTab(int tabItemId) {
    auto* item = getTabItem<UIBuildingTabItem>(tabItemId);
    // Only a known, locked item is turned away here; an id without an item is left to the base
    // class.
    if (item && item->isLock()) return;
    UIVerticalTab::setTab(tabItemId);
}

void UIBuildingTab::refresh() {
    UIVerticalTab::refresh();
    // The base refresh is followed by one pass over the items, each of which works out its lock
    // again.
    for (const auto& [id, item] : getItemEnumerator())
        if (item) item->refresh();
}

void UIBuildingTabItem::awake() {
    UIVerticalTabItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgLock), "m_imgLock is null");
}

void UIBuildingTabItem::initialize(TLib::UITab* tab) {
    UIVerticalTabItem::initialize(tab);
    // The lock is worked out once here, so isLock is already right before the first refresh of the
    // group.
    refresh();
}

void UIBuildingTabItem::refresh() {
    // The subclass decides through computeLock. The result is kept because setTab asks isLock, and
    // the image follows the same value.
    m_isLock = computeLock();
    if (m_imgLock) m_imgLock->entity()->setActive(m_isLock);
}

void UIHouseTabItem::awake() {
    UIBuildingTabItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiTopWidget), "m_uiTopWidget is null");
}

bool UIHouseTabItem::computeLock() const {
    // Upgrade is never locked, so a window whose building does not exist yet still has a tab to
    // show.
    return m_houseTab != eHouseTab::Upgrade && notBuilt<UserHouseDB>(eDB::House);
}

void UIHouseTabItem::select() {
    UIBuildingTabItem::select();
    switch (m_houseTab) {
        case eHouseTab::Food:
            showWidget(m_uiTopWidget.get(), {eUITopWidget::Ingredient});
            TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::Food), false);
            break;
        case eHouseTab::Costume:
            showWidget(m_uiTopWidget.get(), {eUITopWidget::Gold});
            TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::Costume), false);
            break;
        case eHouseTab::Upgrade: showWidget(m_uiTopWidget.get(), {eUITopWidget::Gold, eUITopWidget::Material}); break;
    }
}

void UIFarmTabItem::awake() {
    UIBuildingTabItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiTopWidget), "m_uiTopWidget is null");
}

bool UIFarmTabItem::computeLock() const {
    return m_farmTab == eFarmTab::Animal && notBuilt<UserFarmDB>(eDB::Farm);
}

void UIFarmTabItem::select() {
    UIBuildingTabItem::select();
    if (m_farmTab == eFarmTab::Animal) showWidget(m_uiTopWidget.get(), {eUITopWidget::Ingredient});
    else showWidget(m_uiTopWidget.get(), {eUITopWidget::Gold, eUITopWidget::Material});
}

bool UIMarinaTabItem::computeLock() const {
    return m_marinaTab == eMarinaTab::Boat && notBuilt<UserMarinaDB>(eDB::Marina);
}
