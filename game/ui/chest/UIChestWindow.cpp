/*
 * Shows one stored chest with its reward and pays it out, either directly or after an advert.
 * initialize keeps the chest's uid, which finds the stored entry, and its table id, which finds
 * the row for picture, name and button type. Both buttons lead to getReward, which credits the
 * item, shows a toast and calls onDelete to remove the chest from the database and the play window
 * before closing. The stored entry guards the payout: once it is gone, getReward pays nothing.
 */
#include "game/ui/chest/UIChestWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "framework/core/console/StringFormat.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eAdsSystem.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/bind/SoundHelper.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/window/WindowSprites.h"
#include "services/ads/GameAdsManager.h"
#include "services/analytics/AnalyticsKeys.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {
// Can be null; each user checks it before asking for a chest.
UserChestDB* chestDB() { return DBHelper::getDB<UserChestDB>(eDB::Chest); }
}  // namespace

void UIChestWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_btnAdsGet), "m_btnAdsGet is null");
    TLib::Console::assertion(static_cast<bool>(m_btnGet), "m_btnGet is null");
    TLib::Console::assertion(static_cast<bool>(m_itemIcon), "m_itemIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textPieces), "m_textPieces is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_imgChestIcon), "m_imgChestIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_objAdsLoadingPanel), "m_objAdsLoadingPanel is null");
}

// The ids must be set before refresh, which reads both. Without matching create data they are 0.
void UIChestWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIChestWindowCreateData>(createData);
    m_uid = data ? data->uid : 0;
    m_tableId = data ? data->tableId : 0;
    refresh();
}

void UIChestWindow::refresh() {
    // Everything optional is hidden first, so an unknown chest row leaves no button to press. A
    // failed advert also comes through here to get its button back.
    if (m_btnAdsGet) m_btnAdsGet->entity()->setActive(false);
    if (m_btnGet) m_btnGet->entity()->setActive(false);
    if (m_objAdsLoadingPanel) m_objAdsLoadingPanel->setActive(false);
    auto* row = GameTableManager::instance()->findRow<ChestRow>(eTable::Chest, m_tableId);
    if (!row) return;
    WindowSprites::apply(m_imgChestIcon.get(), row->openSpriteName);
    if (m_textName) m_textName->setText(StringHelper::get(row->nameId));
    refreshByItem();
    // At most one button is shown, chosen by the row's advert type; any other type leaves both
    // hidden.
    if (row->chestAdType == eChestAdType::Ads && m_btnAdsGet) m_btnAdsGet->entity()->setActive(true);
    else if (row->chestAdType == eChestAdType::Normal && m_btnGet) m_btnGet->entity()->setActive(true);
}

// Item and count come from the stored chest and not from the table row, so the window shows what
// getReward will pay. A count of 5 reads "x5".
void UIChestWindow::refreshByItem() {
    UserChestDB* chests = chestDB();
    const UserChestDB::Chest* chest = chests ? chests->getChest(m_uid) : nullptr;
    if (!chest) return;
    if (auto* item = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, chest->itemId))
        WindowSprites::apply(m_itemIcon.get(), item->iconName);
    if (m_textPieces) m_textPieces->setText(TLib::format("x{0}", chest->rewardCount));
}

void UIChestWindow::onGet() { getReward(); }

void UIChestWindow::onGetAds() {
    // The buttons go while the advert is asked for, so a second tap cannot ask twice.
    if (m_btnAdsGet) m_btnAdsGet->entity()->setActive(false);
    // The answer may come after the window is gone, hence the checked reference. A refusal
    // restores the buttons through refresh; a finished advert is logged and then paid through the
    // same path as the plain button.
    GameAdsManager::instance()->showAds(eAdsSystem::OpenRareChest,
                                        [self = engine::Ref<UIChestWindow>(this)](bool done) {
                                            if (!self) return;
                                            if (!done) {
                                                self->refresh();
                                                return;
                                            }
                                            FirebaseAnalytics::logEvent(eAnalyticsEvent::EventAds,
                                                                        eAnalyticsParameter::AdsReward,
                                                                        eAnalyticsParameterValue::AdsRareChestOpen);
                                            self->getReward();
                                        });
}

void UIChestWindow::getReward() {
    UserChestDB* chests = chestDB();
    // Looked up again at payout instead of being kept from refresh, so a chest removed in the
    // meantime is noticed.
    const UserChestDB::Chest* chest = chests ? chests->getChest(m_uid) : nullptr;
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (!chest || !items) {
        // Taken already: nothing is paid twice.
        TLib::Console::warning("UIChestWindow: chest {0} is not stored, no reward", m_uid);
        return;
    }
    // Copied out so the steps below do not read through the pointer into the database, where
    // onDelete removes the entry.
    const int itemId = chest->itemId;
    const int count = chest->rewardCount;
    // The item is credited before the chest is removed. Both happen within this call, and the
    // removal is what makes a later call stop at the check above.
    items->acquire(itemId, count);
    SoundHelper::playGetItemSound(itemId);
    auto toast = std::make_shared<UIAcquireToastWindowCreateData>();
    if (auto* item = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, itemId))
        toast->spriteNames.push_back(item->iconName);
    toast->counts.push_back(count);
    // The toast is opened while this window is still up; onDelete closes the window afterwards.
    WindowHelper::openAcquireToastWindow(toast, nullptr, 1.5f);
    onDelete();
}

void UIChestWindow::onDelete() {
    UserChestDB* chests = chestDB();
    // The database entry goes first. If nothing was removed, the play window's icon stays and this
    // window remains open.
    if (!chests || !chests->removeChest(m_uid)) return;
    UIPlayWindow* play = MsgTargets::playWindow();
    if (!play) return;
    // The same uid names the chest's icon, so it disappears together with the stored chest. Having
    // no notificator does not keep the window from closing.
    if (UIPlayChestNotificator* notificator = play->chestNotificator()) notificator->removeItem(m_uid);
    onClose();
}
