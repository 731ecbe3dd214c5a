#pragma once
// The fishing maps on the recycling scroller, one map a row: the data of a
// row, its view and the controller that feeds the scroller. A row shows the
// same states as the map window's cells, but marks the current map whether
// the player is at sea or not, never greys a map, and leaves the picture of
// a map to come in its place.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScroller.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/map/UIMapLayoutGroup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class MapRow;
class UIMapScrollController;

class UIMapScrollCellData {
public:
    const MapRow* mapRow = nullptr;
};

class UIMapScrollCellView : public engine::Component {
public:
    static constexpr const char* kPath = "UI/Window/UIMapWindow/UIMapScrollCellView";

    void awake() override;
    void setData(UIMapScrollController* controller, std::shared_ptr<UIMapScrollCellData> data);
    void refresh();
    void onClick();
    const std::shared_ptr<UIMapScrollCellData>& data() const { return m_data; }

    engine::Ref<UIMapScrollController> m_controller;
    std::shared_ptr<UIMapScrollCellData> m_data;
    engine::Ref<engine::ui::Image> m_imgMapIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::Entity> m_objMovePanel;
    engine::Ref<engine::Entity> m_objCurPanel;
    engine::Ref<engine::Entity> m_objCommingSoonText;
    engine::Ref<UIFishLayoutGroupItem> m_uiFishLayoutGroupItem;
    engine::Ref<engine::Entity> m_objOpenConditionPanel;
    engine::Ref<engine::ui::Text> m_textOpenCondition;
};

// Lays its grid rows out itself; nothing to do.
class UIMapScrollCellGridView : public engine::Component {};

class UIMapScrollController : public engine::Component, public engine::ui::IRecyclingScrollerDataSource {
public:
    static constexpr float kCellSize = 100;

    void awake() override;
    void initialize();
    virtual void loadData() {}
    void addData(std::shared_ptr<UIMapScrollCellData> data) { m_datas.push_back(std::move(data)); }
    void removeData(const std::shared_ptr<UIMapScrollCellData>& data);
    void reloadData();
    void refreshActiveCellViews();
    virtual void Dispose();
    int datasCount() const { return static_cast<int>(m_datas.size()); }

    int GetNumberOfCells(engine::ui::RecyclingScroller* scroller) override;
    float GetCellViewSize(engine::ui::RecyclingScroller* scroller, int dataIndex) override;
    engine::Entity* GetCellView(engine::ui::RecyclingScroller* scroller, int dataIndex, int cellIndex) override;

    engine::Ref<engine::ui::RecyclingScroller> m_scroller;
    std::string m_cellViewTemplate = UIMapScrollCellView::kPath;

protected:
    std::vector<std::shared_ptr<UIMapScrollCellData>> m_datas;
};
