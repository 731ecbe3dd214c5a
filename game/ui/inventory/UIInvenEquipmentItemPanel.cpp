/*
 * Runs the inventory's contents: one selected item, the actions on it, and the scrolling lists it
 * is picked from. A tapped cell reaches the panel's select, which marks that cell and hands its id
 * to the info panel; equip, unequip and make then work on that stored id. Each action changes the
 * database first, then sends a refresh message and redraws the info panel, so that views read the
 * new state. The panel's initialize must run before a scroll by kind, since it places the blocks
 * the scroll aims at.
 */
#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshEquipmentItem.h"
#include "game/flow/msg/MsgUIRefreshEquipmentSlots.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/window/WindowSprites.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

// The id under which the gold part of an item's cost is looked up.
constexpr int kGold = 1;

void playSE(int resId) {
    // An id of zero or less plays nothing, so a table row without a sound needs no check by the
    // caller.
    if (resId > 0) GameSoundManager::instance()->play(resId, TLib::SoundType::SE);
}
void playSE(eResource resId) { playSE(static_cast<int>(resId)); }

void toast(const std::string& text) { WindowHelper::openToastWindow(text, nullptr, 1.f); }

// Either database can be null here, so the methods below test the result before they use it.
UserItemDB* items() { return DBHelper::getDB<UserItemDB>(eDB::Item); }
UserEquipmentDB* equips() { return DBHelper::getDB<UserEquipmentDB>(eDB::Equipment); }

}  // namespace

// --- info panel ----------------------------------------------------------------

void UIInvenEquipmentItemInfoPanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(!m_imgStars.empty(), "m_imgStars is empty");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_textMiniItemCount), "m_textMiniItemCount is null");
    TLib::Console::assertion(static_cast<bool>(m_imgMiniItemIcon), "m_imgMiniItemIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_objEquipButton), "m_objEquipButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objUnEquipButton), "m_objUnEquipButton is null");
    TLib::Console::assertion(static_cast<bool>(m_uiNeedItemLayoutGroup), "m_uiNeedItemLayoutGroup is null");
}

void UIInvenEquipmentItemInfoPanel::initialize() {
    TLib::UIPanel::initialize();
    // The cost list is set up here, before the first refresh fills it; the owning panel does this
    // only on its own first initialize.
    if (m_uiNeedItemLayoutGroup) m_uiNeedItemLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
}

void UIInvenEquipmentItemInfoPanel::setData(int itemId) {
    m_itemId = itemId;
    refresh();
}

void UIInvenEquipmentItemInfoPanel::refresh() {
    TLib::UIPanel::refresh();
    auto* tables = GameTableManager::instance();
    const auto* item = tables->findRow<TotalItemRow>(eTable::TotalItem, m_itemId);
    const auto* equipment = tables->findRow<EquipmentItemRow>(eTable::EquipmentItem, m_itemId);
    // An id missing from either table ends here, before any widget is changed.
    if (!item || !equipment) return;
    WindowSprites::apply(m_imgIcon.get(), item->iconName);
    WindowSprites::apply(m_imgMiniItemIcon.get(), item->iconName);
    TextExtension::setText(m_textName.get(), StringHelper::get(item->nameId));
    TextExtension::setText(m_textDesc.get(), StringHelper::get(item->descId));

    // The two buttons share one place, so exactly one of them is active: unequip for a worn item,
    // equip for the others.
    const bool equipped = equips() && equips()->isEquipped(m_itemId);
    if (m_objEquipButton) m_objEquipButton->setActive(!equipped);
    if (m_objUnEquipButton) m_objUnEquipButton->setActive(equipped);
    // Stars light from the left: grade 3 turns on indexes 0, 1 and 2 and turns off the rest. A
    // grade above the number of stars lights them all.
    for (size_t i = 0; i < m_imgStars.size(); ++i)
        if (m_imgStars[i]) m_imgStars[i]->entity()->setActive(static_cast<int>(i) < equipment->itemGradeType);

    if (m_textMiniItemCount) m_textMiniItemCount->setText(std::to_string(items() ? items()->getCount(m_itemId) : 0));
    const int gold = ItemTableHelper::pickCount(kGold, equipment->needItemLinkIds, equipment->needItemCounts);
    if (m_textPrice) m_textPrice->setText(gold > 0 ? ExtensionHelper::intComma(gold) : "0");
    if (m_uiNeedItemLayoutGroup) {
        // The old cost cells go first, because refresh runs again after each action and would
        // otherwise add the same costs twice.
        m_uiNeedItemLayoutGroup->removeAll();
        m_uiNeedItemLayoutGroup->addItems(equipment->needItemLinkIds, equipment->needItemCounts);
    }
}

void UIInvenEquipmentItemInfoPanel::onEquip() {
    const auto* row = GameTableManager::instance()->findRow<EquipmentItemRow>(eTable::EquipmentItem, m_itemId);
    const auto* item = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, m_itemId);
    if (!row || !item || !items() || !equips()) return;
    // An item the player holds none of still has a cell and can be selected, so the count is
    // checked here, with a toast and the fail sound.
    if (items()->getCount(m_itemId) <= 0) {
        toast(StringHelper::get(eString::MsgNotEnoughItem));
        playSE(eResource::SeFail);
        return;
    }
    // The database switches the new item's hook effect on at once, so an
    // item equipped at sea acts on the next cast it is used up by.
    equips()->equip(row->equipmentType, m_itemId);
    // Sent after the write, because the slots are redrawn from the database and would otherwise
    // show the former item.
    GameMsgManager::send<MsgUIRefreshEquipmentSlots>();
    refresh();
    toast(StringHelper::get(eString::MsgEquip, StringHelper::get(item->nameId)));
    playSE(eResource::SeEquip);
}

void UIInvenEquipmentItemInfoPanel::onUnequip() {
    const auto* row = GameTableManager::instance()->findRow<EquipmentItemRow>(eTable::EquipmentItem, m_itemId);
    // Unlike onEquip, a count of zero ends this silently.
    if (!row || !items() || !equips() || items()->getCount(m_itemId) <= 0) return;
    // This clears the kind, not the item id. It matches the shown item because refresh shows the
    // unequip button only while that item is worn.
    equips()->unequip(row->equipmentType);
    GameMsgManager::send<MsgUIRefreshEquipmentSlots>();
    refresh();
    toast(StringHelper::get(eString::MsgUnequip));
    playSE(eResource::SeUnEquip);
}

void UIInvenEquipmentItemInfoPanel::onMake() {
    auto* tables = GameTableManager::instance();
    const auto* row = tables->findRow<EquipmentItemRow>(eTable::EquipmentItem, m_itemId);
    const auto* item = tables->findRow<TotalItemRow>(eTable::TotalItem, m_itemId);
    if (!row || !item || !items()) return;
    // The cost is worked out first but judged second: a full stock is reported even when materials
    // are short as well.
    const ItemResults cost = items()->isEnoughResults(row->needItemLinkIds, row->needItemCounts);
    if (items()->isFull(m_itemId, 0)) {
        toast(StringHelper::get(eString::ItemFull));
        return;
    }
    if (!cost.result) {
        std::string shortName;
        // Only the first short material in the order of the results is named. With two short, the
        // player learns of the second on the next try; with no table row for the first, the name
        // stays empty.
        for (const auto& [id, r] : cost.results)
            if (!r.result) {
                if (const auto* shortItem = tables->findRow<TotalItemRow>(eTable::TotalItem, id))
                    shortName = StringHelper::get(shortItem->typeNameId);
                break;
            }
        toast(StringHelper::get(eString::MsgNotEnough, shortName));
        playSE(eResource::SeFail);
        return;
    }
    // Reached only when there is room and every cost is covered. The gain and the spending both
    // come before the message and refresh, so both the cells and the info panel read the final
    // counts.
    items()->acquire(m_itemId, 1);
    items()->use(row->needItemLinkIds, row->needItemCounts);
    GameMsgManager::send<MsgUIRefreshEquipmentItem>(m_itemId);
    refresh();
    // One craft advances two kinds of quest: those that count any craft, and those that count this
    // very item, passed as the last argument.
    QuestHelper::increaseQuestsValue(eQuestType::EquipmentItemMake, 1, 0);
    QuestHelper::increaseQuestsValue(eQuestType::EquipmentItemMakeByType, 1, m_itemId);
    toast(StringHelper::get(eString::MsgMakeDone, StringHelper::get(item->nameId)));
    playSE(item->getSoundResId);
    FirebaseAnalytics::logEvent("EventEquipment", "MakeEquipment", "Id_" + std::to_string(m_itemId));
}

// --- panel ---------------------------------------------------------------------

void UIInvenEquipmentItemPanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiEquipmentItemInfoPanel), "m_uiEquipmentItemInfoPanel is null");
    TLib::Console::assertion(!m_uiEquipmentItemLayoutGroups.empty(), "m_uiEquipmentItemLayoutGroups is empty");
    TLib::Console::assertion(static_cast<bool>(m_slotPanel), "m_slotPanel is null");
}

void UIInvenEquipmentItemPanel::initialize() {
    TLib::UIPanel::initialize();
    // Only the first opening builds the cells, with one create data object shared by all the
    // lists. Later openings keep those cells and re-read their state.
    if (!m_initialized) {
        auto data = std::make_shared<UIEquipmentItemLayoutGroupCreateData>();
        data->selector = this;
        for (auto& list : m_uiEquipmentItemLayoutGroups)
            if (list) list->initialize(data);
        if (m_uiEquipmentItemInfoPanel) m_uiEquipmentItemInfoPanel->initialize();
        m_initialized = true;
    } else {
        refreshLists();
    }
    // After the lists have their cells, since the heights come from the cell counts.
    layoutKinds();
    // Each opening goes back to the first cell of the first list. If there is none, select gets
    // null, which clears every mark and leaves the info panel alone.
    if (!m_uiEquipmentItemLayoutGroups.empty() && m_uiEquipmentItemLayoutGroups.front())
        select(dynamic_cast<UIEquipmentItemLayoutGroupItem*>(m_uiEquipmentItemLayoutGroups.front()->getItemAtDataIndex(0)));
    if (m_slotPanel) m_slotPanel->refreshSlots();
}

void UIInvenEquipmentItemPanel::layoutKinds() {
    // Each kind's block: its title, then its rows of cells; a kind with no
    // item takes no room. The scroll content is as tall as the blocks.
    constexpr float kTitle = 80, kRow = 200, kGap = 24;
    float y = 0;
    for (auto& list : m_uiEquipmentItemLayoutGroups) {
        if (!list) continue;
        const int n = list->itemCount();
        // Rounds up to whole rows: 7 cells give (7 + 2) / 3 = 3 rows, so the block is 80 + 3 * 200
        // = 680 tall and the next one starts 704 further down.
        const int rows = (n + UIEquipmentItemLayoutGroup::kRowLength - 1) / UIEquipmentItemLayoutGroup::kRowLength;
        const float height = n > 0 ? kTitle + rows * kRow : 0.f;
        if (auto* rect = engine::ui::RectTransform::of(list->entity())) {
            // Blocks hang from the top of the content, where down is negative. The width is kept
            // and only the height is set.
            rect->setAnchoredPosition({0, -y});
            rect->setSizeDelta({rect->sizeDelta().x, height});
        }
        if (engine::Entity* title = list->entity()->find("Title")) title->setActive(n > 0);
        y += n > 0 ? height + kGap : 0.f;
    }
    // The gap after the last block is counted in, which leaves some room below it.
    if (m_scrollRect && m_scrollRect->content())
        m_scrollRect->content()->setSizeDelta({m_scrollRect->content()->sizeDelta().x, y});
}

void UIInvenEquipmentItemPanel::refreshLists() {
    for (auto& list : m_uiEquipmentItemLayoutGroups)
        if (list) list->refresh();
    if (m_uiEquipmentItemInfoPanel) m_uiEquipmentItemInfoPanel->refresh();
}

// Walks every cell of every list, not just the list of the tapped one, so that a mark left in
// another kind is cleared. Comparing pointers rather than ids keeps filler cells, which share id
// 0, apart.
void UIInvenEquipmentItemPanel::select(TLib::UILayoutGroupItem* item) {
    for (auto& list : m_uiEquipmentItemLayoutGroups) {
        if (!list) continue;
        for (const auto& ref : list->getItemEnumerator()) {
            auto* cell = dynamic_cast<UIEquipmentItemLayoutGroupItem*>(ref.get());
            if (!cell) continue;
            if (cell == item) {
                cell->select();
                if (m_uiEquipmentItemInfoPanel) m_uiEquipmentItemInfoPanel->setData(cell->tableId());
            } else {
                cell->deselect();
            }
        }
    }
}

UIEquipmentItemLayoutGroupItem* UIInvenEquipmentItemPanel::getItemById(int tableId) const {
    for (const auto& list : m_uiEquipmentItemLayoutGroups)
        if (auto* cell = list ? list->getItemById(tableId) : nullptr) return cell;
    return nullptr;
}

void UIInvenEquipmentItemPanel::moveScrollPoseByType(eEquipmentType type) {
    UIEquipmentItemLayoutGroup* target = nullptr;
    for (const auto& list : m_uiEquipmentItemLayoutGroups)
        if (list && list->equipmentType() == type) {
            target = list.get();
            break;
        }
    engine::ui::ScrollRect* scroll = m_scrollRect.get();
    if (!target || !scroll || !scroll->content()) return;
    auto* rect = target->entity()->transformAs<engine::ui::RectTransform>();
    // Without a view rectangle the height counts as zero, and the whole content height becomes the
    // range.
    const float viewHeight = scroll->viewRect() ? scroll->viewRect()->rect().height : 0.f;
    // Over the distance the content can scroll, so that the kind's title
    // comes to the top of the view (the last kinds as far as the view goes).
    const float range = scroll->content()->rect().height - viewHeight;
    // When the content fits in the view there is nothing to scroll, and the division below would
    // have no usable range.
    if (!rect || range <= 0.f) return;
    // The normalized position is 1 at the top and 0 at the bottom. With content 2000 tall and a
    // view of 600 the range is 1400: a block 704 down gives about 0.5, and one 1600 down would
    // give a negative value and is clamped to 0.
    const float goal = std::clamp(1.f - std::fabs(rect->anchoredPosition().y) / range, 0.f, 1.f);
    // A second tap during a scroll ends the first tween, or both would write the position in turn.
    // It is found by the target set at the end of the chain.
    engine::tween::Tweens::kill(scroll);
    engine::Ref<engine::ui::ScrollRect> ref(scroll);
    // The tween runs on after this method returns, so its functions hold a Ref and test it on each
    // call. It ignores the time scale, so a slowed or paused game does not hold it up.
    engine::tween::to(
        [ref] { return ref ? ref->verticalNormalizedPosition() : 0.f; },
        [ref](float v) {
            if (ref) ref->setVerticalNormalizedPosition(v);
        },
        goal, 0.3f)
        ->setEase(engine::tween::Ease::OutQuad)
        ->setUnscaled()
        ->setTarget(scroll);
}

void UIInvenEquipmentItemPanel::Dispose(bool disposing) {
    // The lists are released only on an explicit dispose, and before the base class takes down the
    // panel itself.
    if (disposing)
        for (auto& list : m_uiEquipmentItemLayoutGroups)
            if (list) list->Dispose();
    TLib::UIPanel::Dispose(disposing);
}
