/*
 * Builds the shop's cells from the Shop table and runs what their buttons do. The window
 * initializes the list, the list adds one data object per active row, and each cell keeps only the
 * row's id and looks its rows up when needed. An advert cell moves between waiting for an advert,
 * ready and cooling down; the scheduler holds the cool-down, and the cell polls it in update. A
 * product cell adds a price and a contents strip, and passes its id on to the package window.
 */
#include "game/ui/shop/UIShopWindow.h"

#include <algorithm>
#include <climits>

#include "engine/time/Clock.h"

#include "framework/core/console/Console.h"
#include "framework/core/math/SystemRandom.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/RewardPackageTable.h"
#include "game/data/tables/RewardTable.h"
#include "game/data/tables/ShopTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/bind/SoundHelper.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/shop/UIPackageInfoWindow.h"
#include "game/ui/window/WindowSprites.h"
#include "services/ads/GameAdsManager.h"

namespace {

constexpr int kGetText = 2078;  // "Get"
constexpr int kPurchaseRefused = 42931, kNotOnSale = 42932;

const AdsSystemRow* adsRow(int id) {
    return GameTableManager::instance()->findRow<AdsSystemRow>(eTable::AdsSystem, id);
}

// A non-null result is what counts as cooling down. The work is keyed by the advert id and not the
// shop id, so cells whose rows share an adsSystemId share one cool-down.
ScheduleWork* coolDownWork(int adsSystemId) {
    if (!GameSchedulerManager::isInstantiated()) return nullptr;
    return GameSchedulerManager::instance()->GetScheduleWork(eScheduler::AdsShop, adsSystemId);
}

// From minCount up to and including maxCount.
int drawCount(const RewardRow& row) {
    // Also covers a range written the wrong way round: minimum 5 and maximum 3 give 5.
    if (row.maxCount <= row.minCount) return row.minCount;
    // Adding 1 to INT_MAX would overflow a signed int, which is undefined, so this bound is passed
    // as it is.
    if (row.maxCount == INT_MAX) return TLib::SystemRandom::range(row.minCount, row.maxCount);
    // The upper bound of range is taken as exclusive, hence the extra 1: a row of 2 to 5 asks for
    // range(2, 6) and can yield 5.
    return TLib::SystemRandom::range(row.minCount, row.maxCount + 1);
}

}  // namespace

// --- list ----------------------------------------------------------------------------

void UIShopLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    TLib::UILayoutGroup::initialize(createData);
    addItems();
}

void UIShopLayoutGroup::addItems() {
    // The list is rebuilt from the whole table, so old entries must go first or a second call
    // would double the cells.
    clearDatas();
    GameTableManager::instance()->getTable<ShopTable>(eTable::Shop)->forEach([this](int id, const ShopRow* row) {
        if (!row || !row->active) return;
        auto data = std::make_shared<UIShopLayoutGroupItemCreateData>();
        data->tableId = id;
        // Chooses between the prefabs the window template puts in m_itemPrefabs, where the advert
        // cell comes first and the product cell second.
        data->itemPrefabIndex = row->prefabIndex;
        addData(data);
    });
    reload();
}

// --- cell ----------------------------------------------------------------------------

void UIShopLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_button), "m_button is null");
    TLib::Console::assertion(static_cast<bool>(m_textTitle), "m_textTitle is null");
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
}

const ShopRow* UIShopLayoutGroupItem::shopRow() const {
    return GameTableManager::instance()->findRow<ShopRow>(eTable::Shop, m_shopId);
}

// Null when either the shop row or its reward is missing, so callers need only one check before
// using the reward.
const RewardRow* UIShopLayoutGroupItem::rewardRow() const {
    const ShopRow* row = shopRow();
    return row ? GameTableManager::instance()->findRow<RewardRow>(eTable::Reward, row->rewardId) : nullptr;
}

void UIShopLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIShopLayoutGroupItemCreateData>(createData);
    // Has to be set before shopRow is called, since the lookup goes by this field.
    m_shopId = data ? data->tableId : 0;
    const ShopRow* row = shopRow();
    if (!row) return;
    TextExtension::setText(m_textTitle.get(), StringHelper::get(row->titleId));
    WindowSprites::apply(m_imgIcon.get(), row->spriteName);
    // A virtual call: on an advert cell it also runs refreshTime and refreshButtons, so that cell
    // needs no initialize of its own.
    refresh();
}

void UIShopLayoutGroupItem::refresh() {
    const ShopRow* row = shopRow();
    const RewardRow* reward = rewardRow();
    if (!row || !reward) return;
    // A package's description is plain text and may be absent, while an item's text is given the
    // maximum count as an argument. Other reward types leave the description unchanged.
    if (reward->rewardType == eRewardType::Package)
        TextExtension::setText(m_textDesc.get(), row->descId > 0 ? StringHelper::get(row->descId) : std::string());
    else if (reward->rewardType == eRewardType::Item)
        TextExtension::setText(m_textDesc.get(), StringHelper::get(row->descId, reward->maxCount));
}

// --- advert cell -----------------------------------------------------------------------

void UIShopAdsLayoutGroupItem::awake() {
    UIShopLayoutGroupItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_objAdsLoadingPanel), "m_objAdsLoadingPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textRemainTime), "m_textRemainTime is null");
}

// The cool-down may have started or ended while the cell was disabled, so both the label and the
// button are worked out again.
void UIShopAdsLayoutGroupItem::onEnable() {
    refreshTime();
    refreshButtons();
}

void UIShopAdsLayoutGroupItem::refresh() {
    UIShopLayoutGroupItem::refresh();
    refreshTime();
    refreshButtons();
}

bool UIShopAdsLayoutGroupItem::hasCoolDown() const {
    const ShopRow* row = shopRow();
    return row && coolDownWork(row->adsSystemId);
}

// Decides whether update has a countdown to show. With no interval the label is fixed at once and
// update stays idle; otherwise m_canUpdate is set and the next update writes either the time left
// or the ready text.
void UIShopAdsLayoutGroupItem::refreshTime() {
    const ShopRow* row = shopRow();
    if (!row) return;
    const AdsSystemRow* ads = adsRow(row->adsSystemId);
    if (!ads || ads->intervalTime <= 0) {
        m_canUpdate = false;
        TextExtension::setText(m_textRemainTime.get(), StringHelper::get(kGetText));
        return;
    }
    m_canUpdate = true;
}

void UIShopAdsLayoutGroupItem::update() {
    if (!m_canUpdate) return;
    const ShopRow* row = shopRow();
    if (ScheduleWork* work = row ? coolDownWork(row->adsSystemId) : nullptr) {
        // Clamped so that work already past its end shows 0:00 and not a negative time. Minutes
        // are not split into hours: 125 seconds read 2:05 and 3700 read 61:40.
        const int64_t total = std::max<int64_t>(0, static_cast<int64_t>(work->RemainingTime().totalSeconds()));
        const int64_t seconds = total % 60;
        if (m_textRemainTime)
            m_textRemainTime->setText(std::to_string(total / 60) + ":" + (seconds < 10 ? "0" : "") +
                                      std::to_string(seconds));
    } else {
        // The work is gone, so the cool-down is over. The ready text is written once, and update
        // then does nothing until refreshTime or a new reward sets the flag again.
        m_canUpdate = false;
        TextExtension::setText(m_textRemainTime.get(), StringHelper::get(kGetText));
    }
}

// Starts from the ready state, with the button shown and the panel hidden, and drops any wait this
// cell registered earlier. A cooling cell stops there, because its countdown is drawn on the
// button. Otherwise the loading panel takes the button's place until the advert manager calls
// back.
void UIShopAdsLayoutGroupItem::refreshButtons() {
    if (m_button) m_button->entity()->setActive(true);
    if (m_objAdsLoadingPanel) m_objAdsLoadingPanel->setActive(false);
    if (GameAdsManager::isInstantiated()) GameAdsManager::instance()->stopRewardLoaded(this);
    if (!shopRow() || hasCoolDown()) return;
    // Both switches are made before the request, so a callback that ran at once would still leave
    // the button showing.
    if (m_button) m_button->entity()->setActive(false);
    if (m_objAdsLoadingPanel) m_objAdsLoadingPanel->setActive(true);
    GameAdsManager::instance()->asyncRewardLoaded(this, [self = engine::Ref<UIShopAdsLayoutGroupItem>(this)](
                                                            GameAdsManager::eAdsLoadResult) {
        // The callback may come after the cell has been destroyed, so the reference is tested
        // first. The load result is not looked at: the button returns whatever it was.
        if (!self) return;
        if (self->m_button) self->m_button->entity()->setActive(true);
        if (self->m_objAdsLoadingPanel) self->m_objAdsLoadingPanel->setActive(false);
    });
}

void UIShopAdsLayoutGroupItem::onClick() {
    const ShopRow* row = shopRow();
    if (!row) return;
    const AdsSystemRow* ads = adsRow(row->adsSystemId);
    // Worked out at the click and carried through the advert to onAdsResult, so the same answer
    // decides both the check here and the cool-down afterwards.
    const bool coolDown = ads && ads->intervalTime > 0;
    if (coolDown && hasCoolDown()) return;
    GameAdsManager::instance()->showAds(static_cast<eAdsSystem>(row->adsSystemId),
                                        [self = engine::Ref<UIShopAdsLayoutGroupItem>(this), coolDown](bool result) {
                                            if (self) self->onAdsResult(result, coolDown);
                                        });
}

void UIShopAdsLayoutGroupItem::onAdsResult(bool result, bool coolDown) {
    if (!result) {
        // Nothing is granted and no cool-down starts; the cell goes back to waiting for an advert.
        refreshButtons();
        return;
    }
    const ShopRow* row = shopRow();
    const RewardRow* reward = rewardRow();
    if (!row || !reward || reward->rewardType != eRewardType::Item) return;
    // Drawn once and kept, so the amount given to acquire and the amount in the toast are the same
    // number.
    const int count = drawCount(*reward);
    if (auto* items = DBHelper::getDB<UserItemDB>(eDB::Item)) items->acquire(reward->itemLinkId, count);
    if (coolDown) {
        const AdsSystemRow* ads = adsRow(row->adsSystemId);
        // Uses the same key that coolDownWork looks up, which is how the other methods see the
        // cool-down. The callback is empty because update notices the end by finding no work.
        GameSchedulerManager::instance()->CreateScheduler(eScheduler::AdsShop, row->adsSystemId, engine::Clock::now(),
                                                          engine::TimeSpan::fromSeconds(ads ? ads->intervalTime : 0),
                                                          [](int) {}, false);
        // update may have switched itself off after the last cool-down; this starts the countdown
        // again.
        m_canUpdate = true;
    }
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    data->spriteNames = {reward->spriteName};
    data->counts = {count};
    WindowHelper::openAcquireToastWindow(data, nullptr, 1.5f);
    SoundHelper::playGetItemSound(reward->itemLinkId);
}

// --- product cell ------------------------------------------------------------------------

void UIShopInAppLayoutGroupItem::awake() {
    UIShopLayoutGroupItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiPackageLayoutGroup), "m_uiPackageLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
}

void UIShopInAppLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    // Must come first: it sets m_shopId, on which both lookups below depend.
    UIShopLayoutGroupItem::initialize(createData);
    const ShopRow* row = shopRow();
    const RewardRow* reward = rewardRow();
    if (reward && reward->rewardType == eRewardType::Package) initializePackageLayoutGroup();
    // Gold prices are the game's own; any other price would be the store's, which is not here.
    if (m_textPrice)
        TextExtension::setText(m_textPrice.get(), row && row->priceType == ePriceType::Gold
                                                      ? ExtensionHelper::intComma(row->goldPrice)
                                                      : StringHelper::get(kNotOnSale));
}

void UIShopInAppLayoutGroupItem::initializePackageLayoutGroup() {
    auto* tables = GameTableManager::instance();
    const RewardRow* reward = rewardRow();
    const auto* package =
        reward ? tables->findRow<RewardPackageRow>(eTable::RewardPackage, reward->rewardPackageLinkId) : nullptr;
    // Stays empty when the package row is missing, and the strip is then cleared.
    auto data = std::make_shared<UIPackageLayoutGroupCreateData>();
    if (package)
        for (int id : package->rewardIds) {
            const auto* item = tables->findRow<RewardRow>(eTable::Reward, id);
            // Entries that are not items are left out before either push, which keeps sprites and
            // counts in step.
            if (!item || item->rewardType != eRewardType::Item) continue;
            data->spriteNames.push_back(item->spriteName);
            data->counts.push_back(item->maxCount);
        }
    if (m_uiPackageLayoutGroup) m_uiPackageLayoutGroup->initialize(data);
}

void UIShopInAppLayoutGroupItem::onOpenPackageInfo() {
    auto data = std::make_shared<UIPackageInfoWindowCreateData>();
    // Only the id is passed; the window finds the title, icon and contents itself.
    data->shopId = m_shopId;
    WindowHelper::openPackageInfoWindow(data);
}

void UIShopInAppLayoutGroupItem::onBuy() { WindowHelper::openToastWindow(StringHelper::get(kPurchaseRefused)); }

// --- window ------------------------------------------------------------------------------

void UIShopWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiShopLayoutGroup), "m_uiShopLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_scrollRect), "m_scrollRect is null");
}

void UIShopWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (m_uiShopLayoutGroup) {
        // Plain base data is enough, as the list takes its cells from the Shop table and not from
        // this object.
        m_uiShopLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        m_uiShopLayoutGroup->refresh();
    }
    // Comes after the list is rebuilt, so each initialize starts the view at position 0 with the
    // new cells added.
    if (m_scrollRect) m_scrollRect->setHorizontalNormalizedPosition(0.f);
}

void UIShopWindow::refresh() {
    m_note.note("refresh");
    if (m_uiShopLayoutGroup) m_uiShopLayoutGroup->refresh();
}

void UIShopWindow::Dispose(bool disposing) {
    // The list is disposed before the window's base class, and only on an explicit dispose.
    if (disposing && m_uiShopLayoutGroup) m_uiShopLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}
