/*
 * Asks the player to accept a cost or, when the caller passes an ads callback, to watch an advert.
 * initialize copies the callbacks, fills the item list and the gold line, and picks the buttons.
 * onYes and onAds then hand the window to their callback, or close it when there is none. Nothing
 * is charged here.
 */
#include "game/ui/need/UIAddSlotWindow.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"

void UIAddSlotWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_desc), "m_desc is null");
    TLib::Console::assertion(static_cast<bool>(m_btnAds), "m_btnAds is null");
    TLib::Console::assertion(static_cast<bool>(m_btnYes), "m_btnYes is null");
    TLib::Console::assertion(static_cast<bool>(m_btnNo), "m_btnNo is null");
    TLib::Console::assertion(static_cast<bool>(m_layoutGroup), "m_layoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_objGold), "m_objGold is null");
    TLib::Console::assertion(static_cast<bool>(m_textGold), "m_textGold is null");
}

void UIAddSlotWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // Missing data, or data of another type, falls back to an empty request: no text, no items and
    // a yes that only closes.
    auto data = std::dynamic_pointer_cast<UIBuyWindowCreateData>(createData);
    const UIBuyWindowCreateData defaults;
    const UIBuyWindowCreateData& d = data ? *data : defaults;
    yesCallback = d.yesCallback;
    adsCallback = d.adsCallback;
    if (m_desc) TextExtension::setText(m_desc.get(), d.desc);
    if (m_layoutGroup) {
        m_layoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        // addItems appends, so the cells of an earlier request must go first.
        m_layoutGroup->removeAll();
        m_layoutGroup->addItems(d.itemIds, d.itemCounts);
    }
    // The caller charges the whole cost, gold included: show the gold part too.
    int gold = 0;
    // Stops at the shorter list and adds up repeated gold entries: ids {1, 5, 1} with counts {100,
    // 2, 50} give 150.
    for (size_t i = 0; i < d.itemIds.size() && i < d.itemCounts.size(); ++i)
        if (d.itemIds[i] == UINeedItemLayoutGroup::kGoldId) gold += d.itemCounts[i];
    if (m_objGold) m_objGold->setActive(gold > 0);
    if (m_textGold && gold > 0) {
        auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
        // Without the item database the player counts as owning 0, so the gold shows as short.
        const int owned = items ? items->getCount(UINeedItemLayoutGroup::kGoldId) : 0;
        TextExtension::setText(m_textGold.get(), UINeedItemLayoutGroupItem::countText(owned, gold));
    }
    // The advert replaces the yes and no pair, so the two sets are never active together.
    const bool ads = static_cast<bool>(adsCallback);
    if (m_btnAds) m_btnAds->entity()->setActive(ads);
    if (m_btnYes) m_btnYes->entity()->setActive(!ads);
    if (m_btnNo) m_btnNo->entity()->setActive(!ads);
}

void UIAddSlotWindow::onYes() {
    if (yesCallback) yesCallback(this);
    else onClose();
}

void UIAddSlotWindow::onAds() {
    if (adsCallback) adsCallback(this);
    else onClose();
}

void UIAddSlotWindow::Dispose(bool disposing) {
    if (m_layoutGroup) m_layoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}
