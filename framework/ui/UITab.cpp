/*
 * Gathers the tab items from the children as pairs of id and item, and moves one selection among
 * them. A click on an item goes through its tab to setTab, which unselects the old item, records
 * the new id and then selects the new item. The id -1 means that nothing is selected. Lookups see
 * just the collected list, so initialize has to run before setTab can find an item.
 */
#include "framework/ui/UITab.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace TLib {

void UITab::initialize() {
    UIPanel::initialize();
    m_tabItems.clear();
    for (UITabItem* item : getComponentsInChildren<UITabItem>(true)) {
        item->initialize(this);
        const int id = item->id();
        // With ids 3, 5, 3 the list ends with two entries: 3 first, now holding the third item,
        // then 5.
        auto it = std::find_if(m_tabItems.begin(), m_tabItems.end(), [id](const auto& e) { return e.first == id; });
        if (it != m_tabItems.end()) it->second = item;
        else m_tabItems.emplace_back(id, item);
    }
}

const engine::Ref<UITabItem>* UITab::findItem(int tabItemId) const {
    for (const auto& [id, item] : m_tabItems)
        if (id == tabItemId) return &item;
    return nullptr;
}

void UITab::refresh() {
    UIPanel::refresh();
    for (auto& [id, item] : m_tabItems)
        if (item) item->refresh();
}

void UITab::setTab(int tabItemId) {
    if (m_selectTabItemId == tabItemId) return;
    const engine::Ref<UITabItem>* found = findItem(tabItemId);
    Console::assertion(found != nullptr, "{0} is not found", tabItemId);
    if (!found) return;
    // Copied because found points into m_tabItems, and an unselect override that rebuilds the list
    // would leave it dangling.
    engine::Ref<UITabItem> selected = *found;
    // No old item is known before the first selection, so all of them are put into the unselected
    // look.
    if (m_selectTabItemId == -1) {
        for (auto& [id, item] : m_tabItems)
            if (item) item->unselect();
    } else if (UITabItem* old = getTabItem<UITabItem>(m_selectTabItemId)) {
        old->unselect();
    }
    // Stored before select(), so an override that reads the selection sees the new id, and one
    // that calls setTab with it returns at once.
    m_selectTabItemId = tabItemId;
    if (UITabItem* item = selected.get()) item->select();
}

void UITab::resetTab() {
    if (m_selectTabItemId == -1) {
        for (auto& [id, item] : m_tabItems)
            if (item) item->unselect();
    } else if (UITabItem* old = getTabItem<UITabItem>(m_selectTabItemId)) {
        old->unselect();
    }
    m_selectTabItemId = -1;
}

void UITab::Dispose(bool disposing) {
    if (disposing) {
        // Walks a copy, so an item that changes the tab's list while being disposed does not break
        // the loop.
        auto items = m_tabItems;
        for (auto& [id, item] : items)
            if (item) item->Dispose();
        m_selectTabItemId = -1;
    }
    UIPanel::Dispose(disposing);
}

void UITabItem::onClick() {
    UITab* t = m_tab.get();
    Console::assertion(t != nullptr, "m_tab is null");
    if (t) t->setTab(m_id);
}

void UITabItem::setText(const std::string& text) {
    if (auto* t = m_text.get()) t->setText(text);
}

void UITabItem::setInfo(const UITab::ItemInfo& info) {
    if (auto* bg = m_bg.get()) {
        if (info.bg.empty()) {
            bg->setEnabled(false);
        } else {
            bg->setEnabled(true);
            bg->setSprite(info.bg);
            bg->setColor(info.bgColor);
        }
    }
    if (auto* t = m_text.get()) t->setColor(info.textColor);
}

}  // namespace TLib
