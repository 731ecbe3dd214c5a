#pragma once
// A vertical list on a scroll view that makes only the cells in view and
// reuses them as the list scrolls: a data source says how many cells there
// are, how tall each is and fills a cell view taken from the scroller by
// its template. Cell views are kept per template and handed out again.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {

class RectTransform;
class ScrollRect;
class RecyclingScroller;

class IRecyclingScrollerDataSource {
public:
    virtual ~IRecyclingScrollerDataSource() = default;
    virtual int GetNumberOfCells(RecyclingScroller* scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller* scroller, int dataIndex) = 0;
    // Takes a view with getCellView and fills it for the data index.
    virtual Entity* GetCellView(RecyclingScroller* scroller, int dataIndex, int cellIndex) = 0;
};

class RecyclingScroller : public Component {
public:
    void lateUpdate() override;

    IRecyclingScrollerDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(IRecyclingScrollerDataSource* source) { m_dataSource = source; }
    // A free view of that template (made when none is free), under the content.
    Entity* getCellView(const std::string& templatePath);
    // Lays the list out afresh from the data source, scrolled to the start.
    void reloadData();
    // Fills the visible cells again from the data source.
    void refreshActiveCellViews();
    // The views in use, by data index.
    const std::map<int, Ref<Entity>>& activeCellViews() const { return m_active; }

    Ref<ScrollRect> m_scrollRect;

private:
    void layoutVisible(bool refill);
    void recycle(int dataIndex);

    IRecyclingScrollerDataSource* m_dataSource = nullptr;
    std::vector<float> m_offsets;  // top of each cell from the content's top
    std::vector<float> m_sizes;
    std::map<int, Ref<Entity>> m_active;
    std::map<std::string, std::vector<Ref<Entity>>> m_free;
    std::map<const Entity*, std::string> m_templateOf;
    float m_lastScroll = -1.f;
};

}  // namespace engine::ui
