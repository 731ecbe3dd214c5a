/*
 * Serves map rows to a recycling scroller. The controller registers itself as data source and
 * loads its entries; the scroller then asks it for the count, the size and a view by index, and
 * GetCellView binds the entry to that view through setData. A view may have shown another map
 * before, so refresh sets all of its panels on each path for a valid row. Changing m_datas alone
 * does not tell the scroller.
 */
#include "game/ui/map/UIMapScroll.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/map/UIMapLayoutGroup.h"
#include "game/ui/window/WindowSprites.h"

namespace {
void show(const engine::Ref<engine::Entity>& e, bool active) {
    if (e && e->activeSelf() != active) e->setActive(active);
}
}  // namespace

void UIMapScrollCellView::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgMapIcon), "m_imgMapIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_objMovePanel), "m_objMovePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objCurPanel), "m_objCurPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objCommingSoonText), "m_objCommingSoonText is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFishLayoutGroupItem), "m_uiFishLayoutGroupItem is null");
    TLib::Console::assertion(static_cast<bool>(m_objOpenConditionPanel), "m_objOpenConditionPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textOpenCondition), "m_textOpenCondition is null");
}

// The view shares ownership of its entry, so the entry stays valid for refresh and onClick even
// after the controller drops it. The MapRow inside is still a plain pointer into the table.
void UIMapScrollCellView::setData(UIMapScrollController* controller, std::shared_ptr<UIMapScrollCellData> data) {
    TLib::Console::assertion(controller != nullptr, "controller is null");
    TLib::Console::assertion(data != nullptr, "data is null");
    m_controller = engine::Ref<UIMapScrollController>(controller);
    m_data = std::move(data);
    const MapRow* row = m_data ? m_data->mapRow : nullptr;
    if (m_uiFishLayoutGroupItem && row) {
        auto fish = std::make_shared<UIFishLayoutGroupItemCreateData>();
        fish->itemType = UIFishLayoutGroupItem::ItemType::None;
        fish->forceActiveIcon = true;
        fish->tableId = row->openConditionFishId;
        m_uiFishLayoutGroupItem->initialize(fish);
    }
    refresh();
}

void UIMapScrollCellView::refresh() {
    const MapRow* row = m_data ? m_data->mapRow : nullptr;
    if (!row) return;
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->mapNameId));
    WindowSprites::apply(m_imgMapIcon.get(), row->iconName);
    if (m_textOpenCondition) TextExtension::setText(m_textOpenCondition.get(), MapCell::openConditionText(*row));
    // A row has its label beside the picture, not under it: a map to come
    // keeps the picture in place, where the cell lifts it, which in a row
    // would draw it over the row above.
    if (auto* icon = m_imgMapIcon ? m_imgMapIcon->rectTransform() : nullptr)
        icon->setAnchoredPosition(UIMapLayoutGroupItem::kIconPos);
    // As in the map cell, this comes before ownership, so an inactive map shows neither the move
    // panel nor the unlock condition.
    if (!row->active) {
        show(m_objCommingSoonText, true);
        show(m_objMovePanel, false);
        show(m_objCurPanel, false);
        show(m_objOpenConditionPanel, false);
        return;
    }
    show(m_objCommingSoonText, false);
    if (MapCell::isAcquired(row->id)) {
        show(m_objOpenConditionPanel, false);
        // Being current is enough here, at sea or not. With the player on the island, the current
        // map's row shows the current panel where the map cell would show the move panel.
        const bool here = MapCell::isCurrent(row->id);
        show(m_objCurPanel, here);
        show(m_objMovePanel, !here);
    } else {
        show(m_objMovePanel, false);
        show(m_objCurPanel, false);
        show(m_objOpenConditionPanel, true);
    }
}

void UIMapScrollCellView::onClick() { MapCell::tap(m_data ? m_data->mapRow : nullptr); }

void UIMapScrollController::awake() {
    TLib::Console::assertion(static_cast<bool>(m_scroller), "m_scroller is null");
}

void UIMapScrollController::initialize() {
    // The source is set before loading, so the scroller can already query this controller if
    // loadData makes it reload.
    if (m_scroller) m_scroller->setDataSource(this);
    loadData();
}

// Matches by pointer, not by content: a separate entry for the same map stays. Call reloadData
// afterwards to have the scroller read the new count.
void UIMapScrollController::removeData(const std::shared_ptr<UIMapScrollCellData>& data) { std::erase(m_datas, data); }

void UIMapScrollController::reloadData() {
    if (m_scroller) m_scroller->reloadData();
}

void UIMapScrollController::refreshActiveCellViews() {
    if (m_scroller) m_scroller->refreshActiveCellViews();
}

void UIMapScrollController::Dispose() { m_datas.clear(); }

int UIMapScrollController::GetNumberOfCells(engine::ui::RecyclingScroller*) { return datasCount(); }

// One fixed size for every index, so rows can't differ in height.
float UIMapScrollController::GetCellViewSize(engine::ui::RecyclingScroller*, int) { return kCellSize; }

engine::Entity* UIMapScrollController::GetCellView(engine::ui::RecyclingScroller* scroller, int dataIndex, int) {
    engine::Entity* view = scroller ? scroller->getCellView(m_cellViewTemplate) : nullptr;
    auto* cell = view ? view->getComponent<UIMapScrollCellView>() : nullptr;
    // With five entries the indexes 0 to 4 are bound. For any other index the view is returned
    // without new data, and a null scroller gives a null view.
    if (cell && dataIndex >= 0 && dataIndex < datasCount()) cell->setData(this, m_datas[static_cast<size_t>(dataIndex)]);
    return view;
}
