/*
 * Keeps views only for the cells that overlap the viewport and passes them between a map of cells
 * in use, keyed by data index, and free lists, one per template. reloadData stacks the cell sizes
 * into cached offsets, so it must run before cells can show and again after the number or size of
 * cells changes. From then on lateUpdate compares the content's position with that of the last
 * layout and, when they differ, layoutVisible recycles the cells that left and asks the data
 * source for those that came in. The data source calls back into getCellView for the view it
 * fills.
 */
#include "engine/ui/RecyclingScroller.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

Entity* RecyclingScroller::getCellView(const std::string& templatePath) {
    auto& free = m_free[templatePath];
    // Entries whose entity no longer exists are dropped on the way to a usable one.
    while (!free.empty()) {
        Ref<Entity> view = free.back();
        free.pop_back();
        if (view) {
            view->setActive(true);
            return view.get();
        }
    }
    ScrollRect* scroll = m_scrollRect.get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    Entity* made = instantiate(templatePath, content ? content->entity() : entity());
    // recycle finds the free list through this entry; a view that did not come from here is only
    // switched off, not kept for reuse.
    if (made) m_templateOf[made] = templatePath;
    return made;
}

void RecyclingScroller::recycle(int dataIndex) {
    auto it = m_active.find(dataIndex);
    if (it == m_active.end()) return;
    if (Entity* view = it->second.get()) {
        view->setActive(false);
        auto t = m_templateOf.find(view);
        if (t != m_templateOf.end()) m_free[t->second].push_back(it->second);
    }
    m_active.erase(it);
}

void RecyclingScroller::reloadData() {
    // The iterator steps on before recycle erases its entry, which would otherwise invalidate it.
    for (auto it = m_active.begin(); it != m_active.end();) recycle((it++)->first);
    m_offsets.clear();
    m_sizes.clear();
    const int n = m_dataSource ? m_dataSource->GetNumberOfCells(this) : 0;
    float top = 0.f;
    for (int i = 0; i < n; ++i) {
        const float size = m_dataSource->GetCellViewSize(this, i);
        // Sizes 40, 60 and 50 give offsets 0, 40 and 100 and a content height of 150.
        m_offsets.push_back(top);
        m_sizes.push_back(size);
        top += size;
    }
    if (ScrollRect* scroll = m_scrollRect.get())
        if (RectTransform* content = scroll->content()) {
            content->setSizeDelta({content->sizeDelta().x, top});
            content->setAnchoredPosition({content->anchoredPosition().x, 0.f});
            scroll->stopMovement();
        }
    layoutVisible(true);
}

void RecyclingScroller::refreshActiveCellViews() { layoutVisible(true); }

void RecyclingScroller::lateUpdate() {
    ScrollRect* scroll = m_scrollRect.get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (content && content->anchoredPosition().y != m_lastScroll) layoutVisible(false);
}

void RecyclingScroller::layoutVisible(bool refill) {
    ScrollRect* scroll = m_scrollRect.get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!content || !view || !m_dataSource) return;
    // The content is anchored at the view's top and moves up as the list scrolls down.
    const float from = content->anchoredPosition().y;
    const float to = from + view->rect().height;
    m_lastScroll = from;
    const int n = static_cast<int>(m_offsets.size());
    for (auto it = m_active.begin(); it != m_active.end();) {
        const int i = (it++)->first;
        const bool visible = i < n && m_offsets[static_cast<size_t>(i)] + m_sizes[static_cast<size_t>(i)] > from &&
                             m_offsets[static_cast<size_t>(i)] < to;
        // Recycling comes before the filling loop, so the views freed here can serve the cells
        // that come in.
        if (!visible || refill) recycle(i);
    }
    int cellIndex = 0;
    for (int i = 0; i < n; ++i) {
        const float top = m_offsets[static_cast<size_t>(i)], size = m_sizes[static_cast<size_t>(i)];
        // A cell that only touches an edge is out: with the view over 40 to 100, a cell from 0 to
        // 40 is skipped.
        if (top + size <= from || top >= to) continue;
        if (!m_active.count(i)) {
            Entity* cell = m_dataSource->GetCellView(this, i, cellIndex);
            // A null cell stays out of the map, so the next layout asks for it again.
            if (!cell) continue;
            if (auto* rect = cell->transformAs<RectTransform>()) {
                rect->setAnchorMin({0, 1});
                rect->setAnchorMax({1, 1});
                rect->setPivot({0.5f, 1});
                rect->setSizeDelta({0, size});
                rect->setAnchoredPosition({0, -top});
            }
            m_active[i] = cell;
        }
        ++cellIndex;
    }
}

}  // namespace engine::ui
