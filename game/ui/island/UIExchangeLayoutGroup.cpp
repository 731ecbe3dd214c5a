/*
 * Lists the exchanges of the table and lets the player trade a chosen quantity of each. A row
 * starts at quantity 1, and the plus and minus routines change it step by step while a button is
 * held, redrawing the counts after each step that succeeds. onDevote then checks stock and room
 * again, takes the one item, adds the other and puts the quantity back to 1. Costs are worked out
 * in 64 bits, because quantity times rate can exceed an int.
 */
#include "game/ui/island/UIExchangeLayoutGroup.h"

#include <climits>
#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/tables/ExchangeTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/island/IslandUI.h"
#include "services/analytics/FirebaseAnalytics.h"

using IslandUI::db;
using IslandUI::tables;

void UIExchangeLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    addItems();
}

void UIExchangeLayoutGroup::addItems() {
    // The old rows go first, so calling this again does not double the list.
    removeAll();
    if (auto* table = tables()->getTable<ExchangeTable>(eTable::Exchange)) {
        table->forEach([&](int id, const ExchangeRow*) {
            auto data = std::make_shared<UIExchangeLayoutGroupItemCreateData>();
            data->exchangeId = id;
            addData(data);
        });
    }
    reload();
    // Runs last because the length is worked out from the number of data entries added above.
    IslandUI::fitContent(this, false);
}

void UIExchangeLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_imgNeedItem), "m_imgNeedItem is null");
    TLib::Console::assertion(static_cast<bool>(m_imgWantItem), "m_imgWantItem is null");
    TLib::Console::assertion(static_cast<bool>(m_textNeedCount), "m_textNeedCount is null");
    TLib::Console::assertion(static_cast<bool>(m_textWantCount), "m_textWantCount is null");
    TLib::Console::assertion(static_cast<bool>(m_textDevoteCount), "m_textDevoteCount is null");
    TLib::Console::assertion(static_cast<bool>(m_uiMarker), "m_uiMarker is null");
}

void UIExchangeLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIExchangeLayoutGroupItemCreateData>(createData);
    // Without create data or a matching table row this stays null, and the row then shows no
    // exchange and refuses plus and onDevote.
    m_exchangeRow = data ? tables()->findRow<ExchangeRow>(eTable::Exchange, data->exchangeId) : nullptr;
    if (m_uiMarker) {
        m_uiMarker->setData(eMarkerType::EachExchange, {data ? data->exchangeId : 0});
        m_uiMarker->apply();
    }
    refresh();
}

void UIExchangeLayoutGroupItem::showCounts() {
    // The needed and the devoted text show the same total: quantity 3 at a rate of 10 shows 30 in
    // both.
    const int64_t need = static_cast<int64_t>(m_wantCount) * (m_exchangeRow ? m_exchangeRow->needItemValue : 0);
    IslandUI::setText(m_textNeedCount.get(), std::to_string(need));
    IslandUI::setText(m_textDevoteCount.get(), std::to_string(need));
    IslandUI::setText(m_textWantCount.get(), std::to_string(m_wantCount));
}

void UIExchangeLayoutGroupItem::refresh() {
    // The quantity goes back to 1 even when there is no table row, so an earlier choice does not
    // carry over into a new display.
    m_wantCount = 1;
    if (!m_exchangeRow) return;
    IslandUI::setText(m_textName.get(), StringHelper::get(m_exchangeRow->nameLinkId));
    showCounts();
    IslandUI::setSprite(m_imgNeedItem.get(), ItemTableHelper::getIconName(m_exchangeRow->needItemLinkId));
    IslandUI::setSprite(m_imgWantItem.get(), ItemTableHelper::getIconName(m_exchangeRow->exchangeItemLinkId));
}

// Works out the new quantity and its cost first and stores it only if the stock covers it. At
// quantity 1 and a rate of 5, a step of 10 asks for 11 and needs 55 in stock; with 54 the quantity
// stays 1. A false answer ends the repeating routine.
bool UIExchangeLayoutGroupItem::plus(int value) {
    if (!m_exchangeRow) return false;
    const int64_t next = static_cast<int64_t>(m_wantCount) + value;
    // Added in 64 bits, so the sum cannot wrap before this test; past it, the narrowing to int
    // below is exact.
    if (next >= INT_MAX) return false;
    IslandUI::playSound(eResource::SeTab);
    auto* items = db<UserItemDB>(eDB::Item);
    const int64_t need = next * m_exchangeRow->needItemValue;
    if (!items || items->getCount(m_exchangeRow->needItemLinkId) < need) {
        IslandUI::toast(StringHelper::get(eString::MsgNotEnoughFishStone), 1.f);
        IslandUI::playSound(eResource::SeFail);
        return false;
    }
    m_wantCount = static_cast<int>(next);
    showCounts();
    return true;
}

bool UIExchangeLayoutGroupItem::minus(int value) {
    // A step that would go below 0 is refused, while one that lands on 0 is stored as 1. With a
    // step of 10, 11 becomes 1, 10 also becomes 1, and 9 is refused.
    if (m_wantCount - value < 0) return false;
    IslandUI::playSound(eResource::SeTab);
    const int next = m_wantCount - value;
    m_wantCount = next == 0 ? 1 : next;
    showCounts();
    if (m_textWantCount) m_textWantCount->setColor({1, 1, 1, 1});
    return true;
}

void UIExchangeLayoutGroupItem::startPlus(int value) {
    // One plus routine at a time: a second press while the handle is valid would otherwise double
    // the speed.
    if (m_coPlus.valid()) return;
    m_coPlus = startRoutine(coPlus(value));
}

void UIExchangeLayoutGroupItem::startMinus(int value) {
    if (m_coMinus.valid()) return;
    m_coMinus = startRoutine(coMinus(value));
}

// The first step has no wait before it, the second comes after half a second and the rest follow
// every tenth, so a short tap moves the quantity once. The loop ends when plus refuses or when
// onCancle stops the routine.
engine::Routine UIExchangeLayoutGroupItem::coPlus(int value) {
    if (!plus(value)) co_return;
    co_await engine::waitRealSeconds(0.5);
    if (!plus(value)) co_return;
    for (;;) {
        co_await engine::waitRealSeconds(0.1);
        if (!plus(value)) co_return;
    }
}

engine::Routine UIExchangeLayoutGroupItem::coMinus(int value) {
    if (!minus(value)) co_return;
    co_await engine::waitRealSeconds(0.5);
    if (!minus(value)) co_return;
    for (;;) {
        co_await engine::waitRealSeconds(0.1);
        if (!minus(value)) co_return;
    }
}

void UIExchangeLayoutGroupItem::onCancle() {
    if (m_coPlus.valid()) stopRoutine(m_coPlus);
    if (m_coMinus.valid()) stopRoutine(m_coMinus);
    // The handles are cleared as well as stopped, because startPlus and startMinus do nothing
    // while theirs is valid.
    m_coPlus.reset();
    m_coMinus.reset();
}

// Trades the chosen quantity. The checks run before the first change, so a refusal leaves both
// stocks as they were. The markers are applied at the end whatever the outcome.
void UIExchangeLayoutGroupItem::onDevote() {
    auto* items = db<UserItemDB>(eDB::Item);
    if (m_exchangeRow && items && m_wantCount > 0) {
        const int give = m_exchangeRow->exchangeItemLinkId;
        const int take = m_exchangeRow->needItemLinkId;
        // The stock may have changed since the last plus, so the cost is worked out and compared
        // again.
        const int64_t need = static_cast<int64_t>(m_wantCount) * m_exchangeRow->needItemValue;
        if (items->getCount(take) >= need) {
            // Nothing is taken unless all of what is given fits under its maximum.
            if (IslandUI::roomFor(give) < m_wantCount) {
                IslandUI::toast(StringHelper::get(eString::ItemFull), 1.f);
                IslandUI::playSound(eResource::SeFail);
            } else {
                items->use(take, static_cast<int>(need));
                // The toast shows the amount that really went in, not the amount asked for.
                const int added = IslandUI::acquireCounted(give, m_wantCount);
                IslandUI::acquireToast(give, added);
                if (const auto* row = tables()->findRow<TotalItemRow>(eTable::TotalItem, give))
                    IslandUI::playSound(row->getSoundResId);
                // Redraws the row with the quantity back at 1, after the trade has used the chosen
                // one.
                refresh();
                // Only these three items are logged; other exchanges send no event.
                const char* material = give == 1001 ? "Wood" : give == 1002 ? "Steel" : give == 1003 ? "Nail" : nullptr;
                if (material) FirebaseAnalytics::logEvent("EventExchange", "GetMaterial", material);
            }
        } else {
            IslandUI::toast(StringHelper::get(eString::MsgNotEnoughFishStone), 1.f);
            IslandUI::playSound(eResource::SeFail);
        }
    }
    UIMarkerManager::apply(eMarkerType::EachExchange);
    UIMarkerManager::apply(eMarkerType::ExchangeAll);
}
