/*
 * Runs the aquarium's feeding button, its heart chest and the tip list of the chest chain. All
 * three start from the current aquarium in UserFishFarmDB and look up cool-downs and table rows
 * when needed, keeping no copies. Feeding goes from a tap through an advert to feeding(), which
 * changes the data and then the open views. A chest goes from a tap to the chest window, and only
 * that window's close callback draws and grants the reward. The update() methods rewrite texts
 * from live data, while refresh() sets pictures and panels.
 */
#include "game/ui/aquarium/UIFishFarmFeed.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "framework/core/math/ProbabilityHelper.h"
#include "framework/core/math/SystemRandom.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eString.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/FishFarmChestTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/helper/TimeHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetActiveBlur.h"
#include "game/flow/msg/MsgUIRefreshFishFarmChest.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/chest/UIChestOpenWindow.h"
#include "game/world/map/MapManager.h"
#include "services/ads/GameAdsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {
UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
// Gives 0 when there is no aquarium data, so callers can pass the result on as an id without
// testing the database first.
int currentFarm() {
    UserFishFarmDB* db = farms();
    return db ? db->curFishFarmId : 0;
}
// The work is looked up by kind and aquarium id, so each aquarium has its own cool-down. The
// callers read a null result as "not cooling down".
ScheduleWork* feedWork(int fishFarmId) {
    GameSchedulerManager* scheduler = GameSchedulerManager::instance();
    return scheduler ? scheduler->GetScheduleWork(eScheduler::AdsFeed, fishFarmId) : nullptr;
}
// Can give null for an id with no row, and each caller tests for that before using the row.
const FishFarmChestRow* chestRow(int chestId) {
    return GameTableManager::instance()->findRow<FishFarmChestRow>(eTable::FishFarmChest, chestId);
}
// An inclusive draw: a bound given as a maximum can come up.
int rangeInclusive(int lo, int hi) {
    // Bounds in the wrong order are swapped, on local copies only. The +1 is there because the
    // underlying range leaves its upper bound out: (2, 5) and (5, 2) both become range(2, 6),
    // which gives 2, 3, 4 or 5.
    if (hi < lo) std::swap(lo, hi);
    return TLib::SystemRandom::range(lo, hi + 1);
}
}  // namespace

// --- feeding ---------------------------------------------------------------------

void UIFishFarmFeed::awake() {
    TLib::UIPanel::awake();
    // These report a reference that was not bound in the layout. The methods below still test each
    // reference before use and do not rely on the assertions.
    TLib::Console::assertion(static_cast<bool>(m_textFeedTime), "m_textFeedTime is null");
    TLib::Console::assertion(static_cast<bool>(m_objAdsFeedIcon), "m_objAdsFeedIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_objAdsLoadingPanel), "m_objAdsLoadingPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objAdsFeedButton), "m_objAdsFeedButton is null");
}

void UIFishFarmFeed::initialize() {
    TLib::UIPanel::initialize();
    refresh();
}

void UIFishFarmFeed::refresh() {
    if (m_objAdsFeedIcon) m_objAdsFeedIcon->setActive(true);
    if (m_objAdsFeedButton) m_objAdsFeedButton->setActive(false);
    // Any feed work found for the current aquarium counts as cooling down. The button then shows
    // at once, with the countdown that update() writes. Without such work the loading panel stays
    // up until the advert callback below swaps it for the button.
    const bool cooling = feedWork(currentFarm()) != nullptr;
    if (m_objAdsFeedButton) m_objAdsFeedButton->setActive(cooling);
    if (m_objAdsLoadingPanel) m_objAdsLoadingPanel->setActive(!cooling);
    GameAdsManager* ads = GameAdsManager::instance();
    if (!ads) return;
    // The answer can come after the panel is gone, so the callback holds a Ref and tests it
    // instead of using a bare pointer.
    ads->asyncRewardLoaded(this, [panel = engine::Ref<UIFishFarmFeed>(this)](GameAdsManager::eAdsLoadResult) {
        UIFishFarmFeed* p = panel.get();
        if (!p) return;
        if (p->m_objAdsFeedButton) p->m_objAdsFeedButton->setActive(true);
        if (p->m_objAdsLoadingPanel) p->m_objAdsLoadingPanel->setActive(false);
    });
}

// Polls the scheduler instead of waiting for an event, so the text turns from the remaining
// minutes and seconds back to the feeding label by itself once the work is gone.
void UIFishFarmFeed::update() {
    if (!m_textFeedTime) return;
    ScheduleWork* work = feedWork(currentFarm());
    TextExtension::setText(m_textFeedTime.get(), work ? TimeHelper::timeSpan_MMSS(work->RemainingTime())
                                                      : StringHelper::get(eString::Feeding));
}

// The conditions are tested before the advert, so that nobody watches one for nothing. A tap
// during the cool-down is ignored silently, while an aquarium without fish answers with a toast
// and the failure sound.
void UIFishFarmFeed::onAdsFeed() {
    const int id = currentFarm();
    if (feedWork(id)) return;
    UserFishFarmDB* db = farms();
    if (!db || db->getFishCount(id) <= 0) {
        WindowHelper::openToastWindow(StringHelper::get(eString::FishFarmEmpty));
        GameSoundManager::instance()->play(eResource::SeFail, TLib::SoundType::SE);
        return;
    }
    GameAdsManager* ads = GameAdsManager::instance();
    if (!ads) return;
    ads->showAds(eAdsSystem::FishFarmFeed, [panel = engine::Ref<UIFishFarmFeed>(this)](bool shown) {
        // Only a watched advert is a reward.
        if (!shown) return;
        FirebaseAnalytics::logEvent("EventAds", "AdsReward", "AdsFishFarmFeed");
        if (panel) panel->feeding();
    });
}

// The data is revived first, so that whatever the list and the map read afterwards is already the
// new state. Each later step is optional: the window may be closed and the map or the pool may not
// exist, and the feeding still counts.
void UIFishFarmFeed::feeding() {
    UserFishFarmDB* db = farms();
    if (!db) return;
    db->reviveAll(db->curFishFarmId);
    if (auto* window = GameUIManager::instance()->getWindowByPath<UIFishFarmWindow>(UIFishFarmWindow::kPath))
        if (UIFishFarmPanel* panel = window->uiFishFarmPanel())
            if (UIFishFarmSlots* slots = panel->uiFishFarmSlots())
                if (UIFishFarmFishLayoutGroup* list = slots->fishFarmFishLayoutGroup()) list->refresh();
    if (MapManager::isInstantiated())
        if (FishFarmFieldMap* map = MapManager::instance()->fishFarmFieldMap()) map->reviveHeartAni();
    if (GamePoolManager::isInstantiated()) GamePoolManager::instance()->pop<TLib::BasePool>(ePool::FeedEffect);
}

// --- the chest -----------------------------------------------------------------------

UIFishFarmChest::Rewards UIFishFarmChest::drawRewards(const FishFarmChestRow& row) {
    // Builds a weighted selector from the row, picks how many draws to make, then draws an item
    // and a count for each. With items 11, 12, 13 and both select bounds at 2, there are two
    // draws. If the first gives 12, its position is 1, so its count lies between minCounts[1] and
    // maxCounts[1], and the second draw can give only 11 or 13.
    TLib::ProbabilityHelper::Selector selector;
    // An item without a weight, or a weight without an item, is left out, so the shorter list sets
    // the limit.
    const size_t n = std::min(row.itemLinkIds.size(), row.probabilities.size());
    for (size_t i = 0; i < n; ++i) selector.add(row.itemLinkIds[i], row.probabilities[i]);
    Rewards out;
    const int draws = rangeInclusive(row.minSelectCount, row.maxSelectCount);
    for (int i = 0; i < draws; ++i) {
        const int id = selector.selectId(false);
        if (id == 0) break;  // every item given
        // The selector returns an item id, not a position, so the position is searched for again
        // to reach the matching count bounds. This relies on ids being distinct within a row,
        // because a repeated id would find the first one's bounds.
        const auto at = std::find(row.itemLinkIds.begin(), row.itemLinkIds.end(), id);
        const size_t pos = static_cast<size_t>(at - row.itemLinkIds.begin());
        // An item without count bounds is skipped but still uses up its draw, so the result can
        // hold fewer items than were drawn. Ids and counts are pushed together below, which keeps
        // the two lists the same length.
        if (pos >= row.minCounts.size() || pos >= row.maxCounts.size()) continue;
        out.ids.push_back(id);
        out.counts.push_back(rangeInclusive(row.minCounts[pos], row.maxCounts[pos]));
    }
    return out;
}

void UIFishFarmChest::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_textHeartCount), "m_textHeartCount is null");
    TLib::Console::assertion(static_cast<bool>(m_imgChest), "m_imgChest is null");
}

void UIFishFarmChest::initialize() {
    TLib::UIPanel::initialize();
    // Must come before refresh(), which returns early while the pointer is null. The pointer is
    // only borrowed, and Dispose() clears it.
    m_fishFarmDB = farms();
    refresh();
}

void UIFishFarmChest::refresh() {
    TLib::UIPanel::refresh();
    UserFishFarmDB* db = m_fishFarmDB;
    if (!db || !m_imgChest) return;
    // With no row for the current chest the picture stays as it was.
    if (const FishFarmChestRow* row = chestRow(db->getChestId(db->curFishFarmId))) m_imgChest->setSprite(row->spriteName);
}

void UIFishFarmChest::update() {
    UserFishFarmDB* db = m_fishFarmDB;
    if (!db || !m_textHeartCount) return;
    const int id = db->curFishFarmId;
    const FishFarmChestRow* row = chestRow(db->getChestId(id));
    // Shows collected over needed, for example "30 / 50". A chest without a row shows a need of 0.
    TextExtension::setText(m_textHeartCount.get(),
                           std::to_string(db->getHeart(id)) + " / " + std::to_string(row ? row->needHeart : 0));
}

// Grants nothing itself. It checks the hearts, starts the advert and opens the chest window, and
// reward() does the rest when that window closes.
void UIFishFarmChest::onOpenChest() {
    UserFishFarmDB* db = m_fishFarmDB;
    if (!db) return;
    const int id = db->curFishFarmId;
    if (!db->canChestOpen(id)) {
        WindowHelper::openToastWindow(StringHelper::get(eString::MsgNotEnoughHeart));
        return;
    }
    // The chest opens whatever the advert does.
    if (GameAdsManager* ads = GameAdsManager::instance()) ads->showAds(eAdsSystem::FishFarmChest, [](bool) {});
    const int chestId = db->getChestId(id);
    auto data = std::make_shared<UIChestOpenWindowCreateData>();
    data->fishfarmChestId = chestId;
    // The aquarium and chest ids are captured now, so the reward belongs to the chest that was
    // tapped even if the current aquarium changes before the window closes.
    data->closeCallback = [panel = engine::Ref<UIFishFarmChest>(this), id, chestId] {
        if (panel) panel->reward(id, chestId);
    };
    WindowHelper::openChestOpenWindow(data);
}

// Draws first, then marks the chest as opened, then hands out the items and informs the views. The
// checks at the top are needed although onOpenChest() made the same heart check, because time
// passes before the close callback runs.
void UIFishFarmChest::reward(int fishFarmId, int chestId) {
    UserFishFarmDB* db = m_fishFarmDB;
    const FishFarmChestRow* row = chestRow(chestId);
    // Once per chest: a second close of the same chest finds the chain moved on.
    if (!db || !row || db->getChestId(fishFarmId) != chestId || !db->canChestOpen(fishFarmId)) return;
    const Rewards rewards = drawRewards(*row);
    // This moves the chest chain on, so it has to follow the check on the chest id above and come
    // before the refresh message below, whose receivers should find the next chest.
    db->openChest(fishFarmId);
    if (auto* items = DBHelper::getDB<UserItemDB>(eDB::Item)) items->acquire(rewards.ids, rewards.counts);
    GameMsgManager::send<MsgSetActiveBlur>(false);
    auto toast = std::make_shared<UIAcquireToastWindowCreateData>();
    // The toast is built from the same drawn lists that were acquired. A second draw here could
    // show something other than what was given.
    toast->spriteNames = ItemTableHelper::idsToIconNames(rewards.ids);
    toast->counts = rewards.counts;
    WindowHelper::openAcquireToastWindow(toast, nullptr, 1.5f);
    GameMsgManager::send<MsgUIRefreshFishFarmChest>();
    QuestHelper::increaseQuestsValue(eQuestType::FishFarmChestOpen, 1, 0);
    GameSoundManager::instance()->play(eResource::SeGetCoin, TLib::SoundType::SE);
}

void UIFishFarmChest::Dispose(bool disposing) {
    // Once cleared, refresh(), update(), onOpenChest() and a late reward() all return early
    // instead of using the old pointer.
    if (disposing) m_fishFarmDB = nullptr;
    TLib::UIPanel::Dispose(disposing);
}

// --- the chest tip list ------------------------------------------------------------------

void UIFishFarmChestTipLayoutGroupItem::awake() {
    UIGameLayoutGroupItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_textStep), "m_textStep is null");
    TLib::Console::assertion(static_cast<bool>(m_textHeart), "m_textHeart is null");
    TLib::Console::assertion(static_cast<bool>(m_textReward), "m_textReward is null");
    TLib::Console::assertion(static_cast<bool>(m_imgReward), "m_imgReward is null");
    TLib::Console::assertion(static_cast<bool>(m_imgChest), "m_imgChest is null");
}

// Fills one chest step. Data of another type, such as the plain data addItems() makes for a
// separator, fails the cast, and the method returns with nothing filled in.
void UIFishFarmChestTipLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIFishFarmChestTipLayoutGroupItemCreateData>(createData);
    const FishFarmChestRow* row = data ? chestRow(data->fishFarmChestId) : nullptr;
    if (!row) return;
    if (m_textHeart) TextExtension::setText(m_textHeart.get(), std::to_string(row->needHeart));
    if (m_textStep) TextExtension::setText(m_textStep.get(), StringHelper::get(eString::Step, data->step));
    // Only the first item of the row stands for the reward, and the count text below uses position
    // 0 as well, so picture and numbers belong together. Bounds of 2 and 5 read "2~5".
    if (!row->itemLinkIds.empty()) {
        const auto* item = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, row->itemLinkIds[0]);
        if (item && m_imgReward) m_imgReward->setSprite(item->iconName);
    }
    // Both ends are counts a draw can give.
    if (m_textReward && !row->minCounts.empty() && !row->maxCounts.empty())
        TextExtension::setText(m_textReward.get(),
                               std::to_string(row->minCounts[0]) + "~" + std::to_string(row->maxCounts[0]));
    if (m_imgChest) m_imgChest->setSprite(row->spriteName);
}

void UIFishFarmChestTipLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    addItems();
}

// Lists the current aquarium's chests in chain order with a separator between neighbours. A chain
// of three gives five entries: chest, separator, chest, separator, chest. Steps count from 1.
void UIFishFarmChestTipLayoutGroup::addItems() {
    // Clearing first keeps a repeated call from doubling the list. The reload at the end also runs
    // when no aquarium row is found, so the list then shows empty.
    clearDatas();
    UserFishFarmDB* db = farms();
    const FishFarmRow* farm =
        db ? GameTableManager::instance()->findRow<FishFarmRow>(eTable::FishFarm, db->curFishFarmId) : nullptr;
    if (farm) {
        const auto& chain = farm->chestLinkIds;
        for (size_t i = 0; i < chain.size(); ++i) {
            auto cell = std::make_shared<UIFishFarmChestTipLayoutGroupItemCreateData>();
            cell->fishFarmChestId = chain[i];
            cell->step = static_cast<int>(i) + 1;
            cell->itemPrefabIndex = 0;
            addData(cell);
            if (i + 1 < chain.size()) {
                auto separator = std::make_shared<TLib::UILayoutGroupItemCreateData>();
                separator->itemPrefabIndex = 1;
                addData(separator);
            }
        }
    }
    reload();
}
