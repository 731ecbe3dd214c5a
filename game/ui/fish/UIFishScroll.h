/*
 * Puts fish records on a RecyclingScroller. A controller holds the list of cell data and answers
 * the scroller as its data source, a grid row takes a run of that list by its starting index, and
 * each column hands one entry to a cell view. Entries are shared pointers, so the list and the
 * views refer to the same objects. The catalogue controller replaces the loading and the three
 * data source methods together, because its scroller cell is a whole row rather than one entry.
 */
#pragma once
// The fish cell on the recycling scroller: the data of a cell, its view, a
// row of views for grids, and the controller that feeds the scroller.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScroller.h"
#include "game/data/db/UserCarryDB.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui
class UIFishScrollController;

enum class FishScrollCellType : int { None = 0, Deco = 1, Fishnet = 2, SendAquarium = 3 };

class UIFishScrollCellData {
public:
    int tableId = 0;
    FishScrollCellType cellType = FishScrollCellType::None;
    // Null unless assigned, so check it before use.
    std::shared_ptr<UserCarryDB::CarryItem> carryItem;
    bool forceActiveIcon = false;
    bool canClick = true;
};

class UIFishScrollCellView : public engine::Component {
public:
    void setData(UIFishScrollController* controller, std::shared_ptr<UIFishScrollCellData> data);
    virtual void RefreshCellView();
    void onClick();
    void sendAquarium();
    const std::shared_ptr<UIFishScrollCellData>& data() const { return m_data; }

    engine::Ref<UIFishScrollController> m_controller;
    // Shared ownership keeps the entry alive for this view even after the controller has dropped
    // it from its list.
    std::shared_ptr<UIFishScrollCellData> m_data;
    engine::Ref<engine::Entity> m_objFishMiniIcon;
    engine::Ref<engine::Entity> m_objDecoMiniIcon;
    engine::Ref<engine::Entity> m_sendTriangle;
    engine::Ref<engine::ui::Image> m_fishIcon;
    std::vector<engine::Ref<engine::ui::Image>> m_imgStars;
    engine::Ref<engine::ui::RectTransform> m_rectPanel;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroupPanel;
    engine::Ref<engine::ui::Image> m_imgCheckMark;
    engine::Color m_activeMarkColor{1, 1, 1, 1};
    engine::Color m_deactiveMarkColor{1, 1, 1, 0.5f};
    engine::Color m_deactiveFishColor{0, 0, 0, 1};
    engine::Ref<engine::ui::Button> m_button;
};

class UIFishScrollCellGridViewItem : public engine::Component {
public:
    void setActiveView(bool active);
    void setData(UIFishScrollController* controller, std::shared_ptr<UIFishScrollCellData> data);
    engine::Ref<UIFishScrollCellView> m_cellView;
};

// With seven columns, a startingIndex of 14 and 17 entries in the list, the first three columns
// show entries 14 to 16 and the other four are hidden.
class UIFishScrollCellGridView : public engine::Component {
public:
    void awake() override;
    // Column i shows the data at startingIndex + i, or is hidden past the end.
    void setData(UIFishScrollController* controller, const std::vector<std::shared_ptr<UIFishScrollCellData>>& datas,
                 int startingIndex);
    std::vector<engine::Ref<UIFishScrollCellGridViewItem>> m_cellViewItems;
};

class UIFishScrollController : public engine::Component, public engine::ui::IRecyclingScrollerDataSource {
public:
    static constexpr float kCellSize = 100;

    int datasCount() const { return static_cast<int>(m_datas.size()); }
    const std::vector<std::shared_ptr<UIFishScrollCellData>>& datas() const { return m_datas; }
    bool initialized() const { return m_initialized; }

    void initialize();
    virtual void loadData() {}
    // Only appends to the list. Nothing here tells the scroller, so a reload has to follow before
    // new entries can count.
    void addData(std::shared_ptr<UIFishScrollCellData> data) { m_datas.push_back(std::move(data)); }
    void removeData(const std::shared_ptr<UIFishScrollCellData>& data);
    void reloadData();
    void refreshActiveCellViews();
    virtual void Dispose();

    int GetNumberOfCells(engine::ui::RecyclingScroller* scroller) override;
    float GetCellViewSize(engine::ui::RecyclingScroller* scroller, int dataIndex) override;
    engine::Entity* GetCellView(engine::ui::RecyclingScroller* scroller, int dataIndex, int cellIndex) override;

    engine::Ref<engine::ui::RecyclingScroller> m_scroller;
    std::string m_cellViewTemplate;

protected:
    std::vector<std::shared_ptr<UIFishScrollCellData>> m_datas;
    bool m_initialized = false;
};

// Every active fish of the Fish table, grade by grade, in rows of cells.
class UICatalogFishScrollController : public UIFishScrollController {
public:
    // The row template takes its height from this constant too, and its cells of 120 leave 10 to
    // spare between rows.
    static constexpr float kRowSize = 130;

    void loadData() override;
    int GetNumberOfCells(engine::ui::RecyclingScroller* scroller) override;
    float GetCellViewSize(engine::ui::RecyclingScroller* scroller, int dataIndex) override;
    engine::Entity* GetCellView(engine::ui::RecyclingScroller* scroller, int dataIndex, int cellIndex) override;

    // Has to equal the number of items in the row template. The catalogue template sets it to 7,
    // and 50 entries then need 8 rows, the last with a single fish.
    int m_numberOfCellsPerRow = 6;
};
