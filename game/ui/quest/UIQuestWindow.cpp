/*
 * Fills two quest lists from the saved quest state and pays out claims. The window gives each list
 * its tab, addItems turns quests into create data holding only ids, and each cell looks up its own
 * texts, progress and reward when it refreshes. A claim reads the reward, completes the quest,
 * grants the item, then updates the markers and sends MsgUIRefreshQuest. That order matters for
 * main tracks, because a track id stands for whichever quest the track is on at that moment.
 */
#include "game/ui/quest/UIQuestWindow.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/keys/eQuestCategory.h"
#include "game/data/keys/eResource.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/MainQuestTrackTable.h"
#include "game/data/tables/QuestTypeTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/SoundHelper.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshQuest.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/WindowSprites.h"

namespace {

// Callers test the result of both lookups for null, so without the table a list gets no daily rows
// and a main cell finds no quest.
UserMainQuestDB* mainQuests() { return DBHelper::getDB<UserMainQuestDB>(eDB::MainQuest); }
UserDailyQuestDB* dailyQuests() { return DBHelper::getDB<UserDailyQuestDB>(eDB::DailyQuest); }

// Both fields stay zero when no table row is found for the quest.
struct Reward {
    int itemId = 0;
    int count = 0;
};

// The reward of the quest a cell shows, read before the quest moves on.
Reward rewardOf(eQuestTab tab, int trackId, int dailyId) {
    auto* tables = GameTableManager::instance();
    if (tab == eQuestTab::Daily) {
        const auto* row = tables->findRow<DailyQuestRow>(eTable::DailyQuest, dailyId);
        return row ? Reward{row->itemLinkId, row->itemValue} : Reward{};
    }
    // A track's reward takes two lookups: the track id gives the current quest id, which gives the
    // row. Once the quest completes, the same track id can lead to the next quest's reward, so
    // callers ask first.
    const auto* quests = mainQuests();
    const auto* row = quests ? tables->findRow<MainQuestRow>(eTable::MainQuest, quests->getQuestId(trackId)) : nullptr;
    return row ? Reward{row->itemLinkId, row->itemValue} : Reward{};
}

// Completes the quest; false when it did not move on (a chain pointing past
// the tables leaves the track where it was), so no reward is due.
bool completeQuest(eQuestCategory category, int id) {
    const auto* quests = mainQuests();
    // Only a main track has a quest id to compare; for a daily quest this stays 0 and isComplete
    // alone decides.
    const int before = category == eQuestCategory::MainTrack && quests ? quests->getQuestId(id) : 0;
    QuestHelper::complete(category, id);
    if (QuestHelper::isComplete(category, id)) return true;
    // A track that moved on may hold a new, unfinished quest, so isComplete can be false although
    // the claim worked. Going from quest 5 to quest 6, for example, returns true because 6 differs
    // from 5.
    return category == eQuestCategory::MainTrack && quests && quests->getQuestId(id) != before;
}

// The two vectors run in parallel: counts[i] belongs to sprites[i]. Both are taken by value so
// they can be moved into the toast's data.
void openAcquireToast(std::vector<std::string> sprites, std::vector<int> counts) {
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    data->spriteNames = std::move(sprites);
    data->counts = std::move(counts);
    WindowHelper::openAcquireToastWindow(data, nullptr, 1.5f);
}

}  // namespace

// --- list --------------------------------------------------------------------------

void UIQuestLayoutGroup::addItems(eQuestTab tab) {
    // Rebuilds the whole list, so calling this again replaces the old entries rather than adding
    // to them.
    clearDatas();
    // A deque lets one pass put claimable quests at the front and the others at the back.
    // Claimable ones end up in reverse order of visiting: if 1, 2 and 3 are visited and 1 and 3
    // are claimable, the list reads 3, 1, 2.
    std::deque<std::shared_ptr<UIQuestLayoutGroupItemCreateData>> order;
    // Only the id that fits the tab is set; the other one is passed as 0.
    auto make = [tab](int trackId, int dailyId) {
        auto data = std::make_shared<UIQuestLayoutGroupItemCreateData>();
        data->questTab = tab;
        data->mainQuestTrackId = trackId;
        data->dailyQuestId = dailyId;
        return data;
    };
    if (tab == eQuestTab::Main) {
        // Finished tracks are held apart until the pass ends, as pushing them straight away would
        // leave them above open tracks visited later.
        std::vector<std::shared_ptr<UIQuestLayoutGroupItemCreateData>> completed;
        GameTableManager::instance()->getTable<MainQuestTrackTable>(eTable::MainQuestTrack)->forEach(
            [&](int id, const MainQuestTrackRow*) {
                if (QuestHelper::isComplete(eQuestCategory::MainTrack, id)) completed.push_back(make(id, 0));
                else if (QuestHelper::canComplete(eQuestCategory::MainTrack, id)) order.push_front(make(id, 0));
                else order.push_back(make(id, 0));
            });
        for (auto& d : completed) order.push_back(d);
    } else if (tab == eQuestTab::Daily) {
        if (const auto* quests = dailyQuests())
            for (const auto& [id, quest] : quests->quests()) {
                // Finished daily quests are dropped, unlike finished tracks, which stay at the
                // bottom. The daily list can therefore run empty, and the window shows its empty
                // notice for that case.
                if (QuestHelper::isComplete(eQuestCategory::Daily, id)) continue;
                if (QuestHelper::canComplete(eQuestCategory::Daily, id)) order.push_front(make(0, id));
                else order.push_back(make(0, id));
            }
    }
    // All entries go in before the single reload, so the cells are built once from the final
    // order.
    for (auto& d : order) addData(d);
    reload();
}

// --- cell --------------------------------------------------------------------------

void UIQuestLayoutGroupItem::awake() {
    // Each message names its field, so a reference the template left unset can be told apart as
    // soon as the cell wakes.
    TLib::Console::assertion(static_cast<bool>(m_textQuestName), "m_textQuestName is null");
    TLib::Console::assertion(static_cast<bool>(m_textQuestCondition), "m_textQuestCondition is null");
    TLib::Console::assertion(static_cast<bool>(m_textQuestCount), "m_textQuestCount is null");
    TLib::Console::assertion(static_cast<bool>(m_imgQuestGauge), "m_imgQuestGauge is null");
    TLib::Console::assertion(static_cast<bool>(m_imgItem), "m_imgItem is null");
    TLib::Console::assertion(static_cast<bool>(m_textItemCount), "m_textItemCount is null");
    TLib::Console::assertion(static_cast<bool>(m_cgButton), "m_cgButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objRewardPanel), "m_objRewardPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objCompletePanel), "m_objCompletePanel is null");
}

// Copies the tab and ids out of the create data, then draws. The ids must be set before refresh,
// which reads nothing else from the caller.
void UIQuestLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    TLib::UILayoutGroupItem::initialize(createData);
    // Create data of another type gives null here, and the cell falls back to the main tab with
    // both ids 0.
    auto data = std::dynamic_pointer_cast<UIQuestLayoutGroupItemCreateData>(createData);
    m_questTab = data ? data->questTab : eQuestTab::Main;
    m_mainQuestTrackId = data ? data->mainQuestTrackId : 0;
    m_dailyQuestId = data ? data->dailyQuestId : 0;
    refresh();
}

// Looks everything up again on each call, so it can be repeated whenever the quest state changes.
void UIQuestLayoutGroupItem::refresh() {
    // Both panels are hidden before any lookup. If the row is missing, the early return leaves
    // neither showing, and so no claim button, since that sits inside the reward panel.
    if (m_objRewardPanel) m_objRewardPanel->setActive(false);
    if (m_objCompletePanel) m_objCompletePanel->setActive(false);
    auto* tables = GameTableManager::instance();
    const eQuestCategory category = m_questTab == eQuestTab::Daily ? eQuestCategory::Daily : eQuestCategory::MainTrack;
    const int id = m_questTab == eQuestTab::Daily ? m_dailyQuestId : m_mainQuestTrackId;
    // nextId starts at 1 because daily rows don't set it, and a value of 0 or less means the end
    // of a chain.
    int questTypeId = 0, need = 0, itemId = 0, itemValue = 0, nextId = 1;
    if (m_questTab == eQuestTab::Daily) {
        const auto* row = tables->findRow<DailyQuestRow>(eTable::DailyQuest, id);
        if (!row) return;
        questTypeId = row->questTypeId, need = row->needQuestValue, itemId = row->itemLinkId, itemValue = row->itemValue;
    } else {
        const auto* quests = mainQuests();
        // The id here is a track, so the quest it currently stands on has to be fetched before the
        // row can be found.
        const auto* row = quests ? tables->findRow<MainQuestRow>(eTable::MainQuest, quests->getQuestId(id)) : nullptr;
        if (!row) return;
        questTypeId = row->questTypeId, need = row->needQuestValue, itemId = row->itemLinkId, itemValue = row->itemValue;
        nextId = row->nextId;
    }
    const auto* type = QuestHelper::getQuestTypeRow(questTypeId);
    const int current = QuestHelper::getCurQuestValue(category, id);
    WindowSprites::apply(m_imgItem.get(), ItemTableHelper::getIconName(itemId));
    if (m_textItemCount) m_textItemCount->setText(ExtensionHelper::intComma(itemValue));
    if (m_textQuestCount) m_textQuestCount->setText(std::to_string(current) + " / " + std::to_string(need));
    // The share is cut to the range 0 to 1: 4 of 10 gives 0.4 and 15 of 10 gives 1. A goal of 0 or
    // less counts as full, which also avoids dividing by zero. The cast keeps the division from
    // being done in integers.
    if (m_imgQuestGauge)
        m_imgQuestGauge->setFillAmount(need > 0 ? std::clamp(static_cast<float>(current) / need, 0.f, 1.f) : 1.f);
    if (type) {
        TextExtension::setText(m_textQuestName.get(), StringHelper::get(type->titleLinkId));
        // The goal is handed to the text only when the type asks for it; other descriptions are
        // fetched without an argument.
        TextExtension::setText(m_textQuestCondition.get(), type->useDescArg
                                                                ? StringHelper::get(type->descLinkId, need)
                                                                : StringHelper::get(type->descLinkId));
    }
    // This changes only how the button looks. Refusing a click on an unreached quest is up to the
    // test in onClick.
    if (m_cgButton) m_cgButton->setAlpha(QuestHelper::canComplete(category, id) ? 1.f : 0.3f);
    // Both conditions are needed. With a next quest the track still has something to offer, and a
    // last quest not yet claimed must keep its claim button.
    const bool trackDone = m_questTab == eQuestTab::Main && nextId <= 0 &&
                           QuestHelper::isComplete(eQuestCategory::MainTrack, id);
    if (trackDone) {
        if (m_objCompletePanel) m_objCompletePanel->setActive(true);
    } else if (m_objRewardPanel) {
        m_objRewardPanel->setActive(true);
    }
}

// Tests canComplete again at the moment of the click, since the state may have changed after the
// cell was drawn.
void UIQuestLayoutGroupItem::onClick() {
    const eQuestCategory category = m_questTab == eQuestTab::Daily ? eQuestCategory::Daily : eQuestCategory::MainTrack;
    const int id = m_questTab == eQuestTab::Daily ? m_dailyQuestId : m_mainQuestTrackId;
    if (!QuestHelper::canComplete(category, id)) return;
    // Has to come before completeQuest, after which a main track may already point at its next
    // quest.
    const Reward reward = rewardOf(m_questTab, m_mainQuestTrackId, m_dailyQuestId);
    // Completed first: a reward is never given for a quest left claimable.
    if (!completeQuest(category, id)) return;
    if (auto* items = DBHelper::getDB<UserItemDB>(eDB::Item)) items->acquire(reward.itemId, reward.count);
    SoundHelper::playGetItemSound(reward.itemId);
    openAcquireToast({ItemTableHelper::getIconName(reward.itemId)}, {reward.count});
    // The markers are updated after the quest has completed, so they reflect the state after the
    // claim.
    UIMarkerManager::apply(eMarkerType::QuestAll);
    UIMarkerManager::apply(m_questTab == eQuestTab::Daily ? eMarkerType::DailyQuest : eMarkerType::MainQuest);
    // Sent last, so whoever receives it finds the quest, the items and the markers already
    // updated.
    GameMsgManager::send<MsgUIRefreshQuest>(m_questTab);
}

// --- window ------------------------------------------------------------------------

void UIQuestWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiSideTab), "m_uiSideTab is null");
    TLib::Console::assertion(static_cast<bool>(m_mainQuestLayoutGroup), "m_mainQuestLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_dailyQuestLayoutGroup), "m_dailyQuestLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_objEmpty), "m_objEmpty is null");
}

void UIQuestWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // Runs before the lists are filled and the empty notice is set, because both read the daily
    // quests this call may change.
    if (auto* daily = dailyQuests()) daily->changeQuestsByResetTime();
    for (auto [list, tab] : {std::pair{m_mainQuestLayoutGroup.get(), eQuestTab::Main},
                             std::pair{m_dailyQuestLayoutGroup.get(), eQuestTab::Daily}}) {
        // A list that isn't set is skipped, and the other page is still filled.
        if (!list) continue;
        // The list's own setup comes before its first entries are added.
        list->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        list->addItems(tab);
    }
    if (m_uiSideTab) {
        m_uiSideTab->initialize();
        // Index 0 is the main page, matching the order in which the template adds the tabs.
        m_uiSideTab->setTab(0);
    }
    // Without a daily table the notice stays hidden, since nothing can then be said to be
    // complete.
    if (m_objEmpty) m_objEmpty->setActive(dailyQuests() && dailyQuests()->isAllComplete());
}

// Rebuilds one page and leaves the other as it is.
void UIQuestWindow::refresh(eQuestTab tab) {
    m_note.note("refresh " + std::to_string(static_cast<int>(tab)));
    if (tab == eQuestTab::Daily) {
        if (m_dailyQuestLayoutGroup) m_dailyQuestLayoutGroup->addItems(eQuestTab::Daily);
        // Checked again here because the claim behind this refresh may have finished the last
        // daily quest.
        if (m_objEmpty) m_objEmpty->setActive(dailyQuests() && dailyQuests()->isAllComplete());
    } else if (tab == eQuestTab::Main) {
        if (m_mainQuestLayoutGroup) m_mainQuestLayoutGroup->addItems(eQuestTab::Main);
    }
}

// Claims in passes until no track can be completed. A pass takes at most one quest per track, so
// if a track's next quest is also reached already, the following pass picks it up. The rewards are
// gathered first and granted together afterwards.
void UIQuestWindow::onGetAll() {
    std::vector<int> ids, counts;  // in order of first appearance
    auto* quests = mainQuests();
    while (quests && QuestHelper::canComplete(eQuestCategory::MainTrack)) {
        bool completed = false;
        std::vector<int> tracks;
        // The track ids are copied out first, so completing quests never happens while quests() is
        // being walked.
        for (const auto& [trackId, quest] : quests->quests()) tracks.push_back(trackId);
        for (int trackId : tracks) {
            if (!QuestHelper::canComplete(eQuestCategory::MainTrack, trackId)) continue;
            const Reward reward = rewardOf(eQuestTab::Main, trackId, 0);
            if (!completeQuest(eQuestCategory::MainTrack, trackId)) continue;
            completed = true;
            // Rewards of the same item are merged: two quests giving 100 and 50 of item 3 leave
            // ids {3} and counts {150}. The position in ids serves as the index into counts.
            auto it = std::find(ids.begin(), ids.end(), reward.itemId);
            if (it == ids.end()) {
                ids.push_back(reward.itemId);
                counts.push_back(reward.count);
            } else {
                counts[it - ids.begin()] += reward.count;
            }
        }
        // A pass that completes nothing would repeat for ever.
        if (!completed) break;
    }
    // When nothing was claimed, there is no sound, toast or message either.
    if (ids.empty()) return;
    if (auto* items = DBHelper::getDB<UserItemDB>(eDB::Item)) items->acquire(ids, counts);
    GameSoundManager::instance()->play(eResource::SeGetCoin, TLib::SoundType::SE);
    UIMarkerManager::apply(eMarkerType::QuestAll);
    UIMarkerManager::apply(eMarkerType::MainQuest);
    openAcquireToast(ItemTableHelper::idsToIconNames(ids), counts);
    // One message covers the whole batch, so the claims don't each trigger a refresh of their own.
    GameMsgManager::send<MsgUIRefreshQuest>(eQuestTab::Main);
}

// The two lists are disposed before the base window, and only on an explicit dispose; the base
// call is made either way.
void UIQuestWindow::Dispose(bool disposing) {
    if (disposing) {
        if (m_mainQuestLayoutGroup) m_mainQuestLayoutGroup->Dispose();
        if (m_dailyQuestLayoutGroup) m_dailyQuestLayoutGroup->Dispose();
    }
    UIGameWindow::Dispose(disposing);
}
