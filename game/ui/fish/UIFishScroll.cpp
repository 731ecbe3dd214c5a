/*
 * Feeds fish to a recycling scroller, either one fish per scroller cell or several in a grid row.
 * A controller registers as the data source, loads its entries and has the scroller reload; the
 * scroller then asks it for the number of cells, their size and a filled view for each index.
 * Views are reused, so setData must reset whatever an earlier fish left behind. After a send the
 * entry is removed from the controller and the scroller reloads.
 */
#include "game/ui/fish/UIFishScroll.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/ui/aquarium/UISendAquariumWindowCreateData.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/ui/fish/FishPicture.h"

// --- cell view ----------------------------------------------------------------

void UIFishScrollCellView::setData(UIFishScrollController* controller, std::shared_ptr<UIFishScrollCellData> data) {
    TLib::Console::assertion(controller != nullptr, "controller is null");
    TLib::Console::assertion(static_cast<bool>(data), "data is null");
    m_controller = controller;
    m_data = std::move(data);
    // A view whose last fish was sent is still 40 too high with its button disabled; both are put
    // back before the new fish is drawn.
    if (m_rectPanel) m_rectPanel->setAnchoredPosition({0, 0});
    if (m_button) m_button->setInteractable(true);
    RefreshCellView();
}

void UIFishScrollCellView::RefreshCellView() {
    // Nothing can be drawn before the first setData.
    if (!m_data) return;
    if (m_imgCheckMark) m_imgCheckMark->entity()->setActive(false);
    if (m_objDecoMiniIcon) m_objDecoMiniIcon->setActive(false);
    if (m_data->cellType == FishScrollCellType::SendAquarium) {
        if (m_sendTriangle) m_sendTriangle->setActive(true);
    } else {
        if (m_sendTriangle) m_sendTriangle->setActive(false);
        if (m_canvasGroupPanel)
            m_canvasGroupPanel->setAlpha(FishPicture::panelAlpha(m_data->tableId, m_data->forceActiveIcon));
    }
    // The marks are set before this check, so an entry without a fish still gets the right ones,
    // though its picture stays unchanged.
    if (m_data->tableId <= 0) return;
    FishPicture::show(m_data->tableId, m_data->forceActiveIcon, m_fishIcon.get(), m_imgStars);
    auto* tables = GameTableManager::instance();
    // The row is looked up only if it exists; for an unknown id the pointer is null and the mini
    // icon below is hidden.
    const FishRow* row =
        tables->existRow(eTable::Fish, m_data->tableId) ? tables->getRow<FishRow>(eTable::Fish, m_data->tableId) : nullptr;
    if (m_objFishMiniIcon) m_objFishMiniIcon->setActive(row && row->fishType == eFishType::Fish);
}

void UIFishScrollCellView::onClick() {
    // Whether a tap counts is decided by the entry, not the view, so it stays right when the view
    // is reused for another fish.
    if (!m_data || !m_data->canClick || m_data->tableId <= 0) return;
    switch (m_data->cellType) {
        case FishScrollCellType::None:
        case FishScrollCellType::Deco: {
            auto info = std::make_shared<UIFishInfoWindowCreateData>();
            info->tableId = m_data->tableId;
            WindowHelper::openFishInfoWindow(info);
            break;
        }
        case FishScrollCellType::Fishnet: {
            auto send = std::make_shared<UISendAquariumWindowCreateData>();
            send->tableId = m_data->tableId;
            // The view may be destroyed while the window is open, so the Ref is tested. The entry
            // is read when the callback runs, not when the window opens.
            send->sendAquariumCallback = [r = engine::Ref<UIFishScrollCellView>(this)] {
                if (r) r->sendAquarium();
            };
            WindowHelper::openSendAquariumWindow(send);
            break;
        }
        case FishScrollCellType::SendAquarium: sendAquarium(); break;
    }
}

void UIFishScrollCellView::sendAquarium() {
    if (!m_data) return;
    // Both are copied because the view can be given another entry while the animation runs; the
    // callback must remove the fish that was sent, not the one the view shows by then.
    std::shared_ptr<UIFishScrollCellData> data = m_data;
    engine::Ref<UIFishScrollController> controller = m_controller;
    FishPicture::send(data->tableId, data->carryItem, m_button.get(), m_canvasGroupPanel.get(), m_rectPanel.get(),
                      [data, controller] {
                          if (!controller) return;
                          // The entry goes first, so that the reload already counts without it.
                          controller->removeData(data);
                          controller->reloadData();
                      });
}

// --- grid row -------------------------------------------------------------------

void UIFishScrollCellGridViewItem::setActiveView(bool active) {
    // Hides the fish but leaves the slot itself in place.
    if (m_cellView) m_cellView->entity()->setActive(active);
}

void UIFishScrollCellGridViewItem::setData(UIFishScrollController* controller, std::shared_ptr<UIFishScrollCellData> data) {
    if (m_cellView) m_cellView->setData(controller, std::move(data));
}

void UIFishScrollCellGridView::awake() {
    TLib::Console::assertion(!m_cellViewItems.empty(), "m_cellViewItems is empty");
}

void UIFishScrollCellGridView::setData(UIFishScrollController* controller,
                                        const std::vector<std::shared_ptr<UIFishScrollCellData>>& datas,
                                        int startingIndex) {
    for (size_t i = 0; i < m_cellViewItems.size(); ++i) {
        UIFishScrollCellGridViewItem* item = m_cellViewItems[i].get();
        if (!item) continue;
        // With a starting index of 8, slot 0 shows entry 8 and slot 3 shows entry 11.
        const size_t index = static_cast<size_t>(startingIndex) + i;
        // Slots past the end are hidden, as in a last row that is not full; otherwise a reused row
        // would keep showing old fish there. The sign is tested first because a negative start
        // turns into a huge size_t.
        if (startingIndex < 0 || index >= datas.size() || !datas[index]) {
            item->setActiveView(false);
            continue;
        }
        item->setActiveView(true);
        item->setData(controller, datas[index]);
    }
}

// --- controllers -------------------------------------------------------------

void UIFishScrollController::initialize() {
    // Repeated calls would add every entry again; Dispose clears the flag to allow a new load.
    if (m_initialized) return;
    // The data source is set before loading because loadData may end with a reload, which needs
    // it.
    if (m_scroller) m_scroller->setDataSource(this);
    loadData();
    m_initialized = true;
}

void UIFishScrollController::removeData(const std::shared_ptr<UIFishScrollCellData>& data) {
    // Shared pointers compare by address, so only this very entry goes and another of the same
    // species stays.
    std::erase(m_datas, data);
}

void UIFishScrollController::reloadData() {
    if (m_scroller) m_scroller->reloadData();
}

void UIFishScrollController::refreshActiveCellViews() {
    if (m_scroller) m_scroller->refreshActiveCellViews();
}

void UIFishScrollController::Dispose() {
    // Only the entries and the flag are cleared. The scroller is not told, so views keep their own
    // share of an entry until they are filled again.
    m_initialized = false;
    m_datas.clear();
}

int UIFishScrollController::GetNumberOfCells(engine::ui::RecyclingScroller*) { return datasCount(); }

float UIFishScrollController::GetCellViewSize(engine::ui::RecyclingScroller*, int) { return kCellSize; }

engine::Entity* UIFishScrollController::GetCellView(engine::ui::RecyclingScroller* scroller, int dataIndex, int) {
    engine::Entity* view = scroller ? scroller->getCellView(m_cellViewTemplate) : nullptr;
    auto* cell = view ? view->getComponent<UIFishScrollCellView>() : nullptr;
    // The range check keeps a stale index from reading past the entries; the view is then returned
    // as it is.
    if (cell && dataIndex >= 0 && dataIndex < datasCount()) cell->setData(this, m_datas[static_cast<size_t>(dataIndex)]);
    return view;
}

void UICatalogFishScrollController::loadData() {
    // The table supplies the fish grouped by grade, and entries are added in that order, which is
    // also the order on screen.
    for (const auto& [grade, rows] : GameTableManager::instance()->getTable<FishTable>(eTable::Fish)->getSortFishSizeListsEnumerator())
        for (const FishRow* row : rows) {
            if (!row->active) continue;
            auto data = std::make_shared<UIFishScrollCellData>();
            data->tableId = row->id;
            data->cellType = FishScrollCellType::None;
            data->canClick = true;
            addData(data);
        }
    // One reload after the loop, once the entries are complete.
    reloadData();
}

int UICatalogFishScrollController::GetNumberOfCells(engine::ui::RecyclingScroller*) {
    // Guards the division below; with no cells per row the list is empty.
    if (m_numberOfCellsPerRow <= 0) return 0;
    // Rounds up so that a partly filled row counts: 10 fish at 4 per row give 13 / 4 = 3 rows.
    return (datasCount() + m_numberOfCellsPerRow - 1) / m_numberOfCellsPerRow;
}

float UICatalogFishScrollController::GetCellViewSize(engine::ui::RecyclingScroller*, int) { return kRowSize; }

engine::Entity* UICatalogFishScrollController::GetCellView(engine::ui::RecyclingScroller* scroller, int dataIndex, int) {
    engine::Entity* view = scroller ? scroller->getCellView(m_cellViewTemplate) : nullptr;
    // Here the scroller's index is a row number. Row 2 at 4 per row starts at entry 8; with 10
    // fish it shows entries 8 and 9 and hides the other two slots.
    if (auto* row = view ? view->getComponent<UIFishScrollCellGridView>() : nullptr)
        row->setData(this, m_datas, dataIndex * m_numberOfCellsPerRow);
    return view;
}
