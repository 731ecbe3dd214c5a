/*
 * Keeps a list of rows (m_datas) and a list of widgets (m_items) that are matched by index under
 * one layout container. addData() only records a row; reload() then builds the widgets, reusing
 * old ones where the class fits and calling makeItem() for the others, which draws on a pool or
 * instantiates a template. Templates are loaded on first use and kept in m_prototypes. Changes to
 * the widget list end in sortSiblings(), which brings the scene order back in line with the list.
 */
#include "framework/ui/UILayoutGroup.h"

#include <deque>
#include <typeinfo>

#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ResourceLoader.h"

namespace TLib {

void UILayoutGroupItem::initialize(const std::shared_ptr<UILayoutGroupItemCreateData>& createData) {
    // Without data the item keeps its earlier parent and pool flag.
    if (!createData) return;
    m_parent = createData->parent;
    m_isPoolObject = createData->isPoolObject;
}

int UILayoutGroupItem::getIndex() const {
    UILayoutGroup* p = m_parent.get();
    return p ? p->getIndex(this) : -1;
}

void UILayoutGroupItem::Dispose(bool disposing) {
    if (!disposing) return;
    // The flag copied from the row decides the way out: back to the pool, or destroyed.
    if (m_isPoolObject) BasePool::Dispose(disposing);
    else engine::destroy(entity());
}

void UILayoutGroup::initialize(const std::shared_ptr<UILayoutGroupCreateData>& /*createData*/) {
    Console::assertion(static_cast<bool>(m_layoutGroup), "m_layoutGroup is null");
}

const engine::Entity* UILayoutGroup::prototype(int index) {
    if (index < 0 || index >= itemPrefabCount()) return nullptr;
    if (m_prototypes.size() < m_itemPrefabs.size()) m_prototypes.resize(m_itemPrefabs.size());
    auto& slot = m_prototypes[static_cast<size_t>(index)];
    // Loaded once for each index; a failed load leaves the slot empty, so the next call tries
    // again.
    if (!slot) slot = ResourceLoader<engine::Entity>::load(m_itemPrefabs[static_cast<size_t>(index)]);
    return slot.get();
}

std::string UILayoutGroup::prefabName(int index) {
    const engine::Entity* p = prototype(index);
    return p ? p->name() : std::string();
}

int UILayoutGroup::addData(std::shared_ptr<UILayoutGroupItemCreateData> createData) {
    Console::assertion(createData != nullptr, "createData is null");
    if (!createData) return -1;
    createData->parent = this;
    // A pool is found by the template's name, so this may load the template already when the row
    // is added.
    createData->isPoolObject = existPool(prefabName(createData->itemPrefabIndex));
    m_datas.push_back(std::move(createData));
    return static_cast<int>(m_datas.size()) - 1;
}

void UILayoutGroup::setDatas(const DataList& datas) {
    clearDatas();
    // addData() turns away a null row, so the rows after it sit one index lower than in the given
    // list.
    for (auto& d : datas) addData(d);
}

engine::Transform* UILayoutGroup::container() const {
    engine::ui::LayoutGroup* group = m_layoutGroup.get();
    return group ? group->transform() : transform();
}

// Returns a widget that is parented and initialized but not yet in m_items; adding it is up to the
// caller.
UILayoutGroupItem* UILayoutGroup::makeItem(const std::shared_ptr<UILayoutGroupItemCreateData>& createData,
                                           int siblingIndex) {
    Console::assertion(createData != nullptr, "createData is null");
    if (!createData) return nullptr;
    const int index = createData->itemPrefabIndex;
    Console::assertion(index >= 0 && index < itemPrefabCount(), "ItemPrefabIndex {0}", index);
    const engine::Entity* proto = prototype(index);
    if (!proto) return nullptr;
    const std::string name = proto->name();
    engine::Entity* object = nullptr;
    if (existPool(name)) {
        // Set afresh here, since a pool may have come or gone since addData().
        createData->isPoolObject = true;
        UILayoutGroupItem* pooled = getPoolItem(name);
        object = pooled ? pooled->entity() : nullptr;
    } else {
        createData->isPoolObject = false;
        object = ResourceLoader<engine::Entity>::instantiate(m_itemPrefabs[static_cast<size_t>(index)], *proto,
                                                             container()->entity());
    }
    if (!object) {
        Console::error("Failed to make an item of {0}", name);
        return nullptr;
    }
    engine::Transform* t = object->transform();
    t->setParent(container(), false);
    // A pooled object can still carry the scale and depth of its last use.
    t->setLocalScale({1, 1, 1});
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({p.x, p.y, 0});
    object->setSiblingIndex(siblingIndex);
    createData->parent = this;
    auto* item = object->getComponent<UILayoutGroupItem>();
    Console::assertion(item != nullptr, "{0} has no list item", name);
    if (!item) return nullptr;
    // Must follow the writes to parent and isPoolObject, because the item copies both from the
    // row.
    item->initialize(createData);
    return item;
}

void UILayoutGroup::reload() {
    if (m_datas.empty()) {
        // Moved out first, so the list is already empty if a Dispose() reaches back into this
        // group.
        ItemList items = std::move(m_items);
        m_items.clear();
        for (auto& ref : items)
            if (UILayoutGroupItem* item = ref.get()) item->Dispose();
        return;
    }
    // Each row takes the first waiting item of exactly its template's class;
    // an item of another class waits for a later row or goes at the end.
    std::deque<engine::Ref<UILayoutGroupItem>> queue(m_items.begin(), m_items.end());
    ItemList result;
    for (size_t i = 0; i < m_datas.size(); ++i) {
        const auto& row = m_datas[i];
        const engine::Entity* proto = prototype(row->itemPrefabIndex);
        const UILayoutGroupItem* protoItem = proto ? proto->getComponent<UILayoutGroupItem>() : nullptr;
        UILayoutGroupItem* reused = nullptr;
        // For example, with waiting widgets A1, B, A2 and rows of class B then A, the first row
        // passes over A1 and takes B, the second takes A1, and A2 is disposed of at the end.
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            UILayoutGroupItem* candidate = it->get();
            if (!candidate) continue;
            if (protoItem && typeid(*candidate) == typeid(*protoItem)) {
                reused = candidate;
                queue.erase(it);
                break;
            }
        }
        if (reused) {
            row->parent = this;
            reused->initialize(row);
            result.push_back(reused);
        } else {
            m_items = result;  // sibling positions follow what is placed so far
            if (UILayoutGroupItem* made = makeItem(row, static_cast<int>(result.size()))) result.push_back(made);
        }
    }
    m_items = std::move(result);
    for (auto& ref : queue)
        if (UILayoutGroupItem* item = ref.get()) item->Dispose();
    // Reused widgets still have their old sibling positions until this call.
    sortSiblings();
}

void UILayoutGroup::refresh() {
    // Works on a copy, as an item's refresh() may change m_items.
    ItemList items = m_items;
    for (auto& ref : items)
        if (UILayoutGroupItem* item = ref.get()) item->refresh();
}

UILayoutGroupItem* UILayoutGroup::getItemAtDataIndex(int index) const {
    // Both lists are checked, because rows added since the last reload() have no widget yet.
    if (index < 0 || index >= static_cast<int>(m_datas.size()) || index >= itemCount()) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

int UILayoutGroup::getIndex(const UILayoutGroupItem* item) const {
    // The null test keeps a null argument from matching a reference whose widget is gone.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (item && m_items[i].get() == item) return static_cast<int>(i);
    return -1;
}

void UILayoutGroup::setChild(UILayoutGroupItem* item, int index) {
    if (!item) return;
    item->transform()->setParent(container(), false);
    if (index < 0 || index >= itemCount()) {
        // The count before the push is the index the new widget is about to get.
        item->entity()->setSiblingIndex(itemCount());
        m_items.push_back(item);
    } else {
        item->entity()->setSiblingIndex(index);
        m_items.insert(m_items.begin() + index, item);
    }
    sortSiblings();
}

// Only detaches the widget: it is not disposed of and its row stays in m_datas, unlike in
// removeItem().
bool UILayoutGroup::removeChild(UILayoutGroupItem* item) {
    const int index = getIndex(item);
    if (index < 0) return false;
    m_items.erase(m_items.begin() + index);
    item->transform()->setParent(nullptr, true);
    sortSiblings();
    return true;
}

bool UILayoutGroup::removeItem(UILayoutGroupItem* item) {
    const int index = getIndex(item);
    if (index < 0) return false;
    // The widget leaves both lists before it is disposed of, so getIndex() no longer finds it
    // during Dispose().
    m_items.erase(m_items.begin() + index);
    if (index < static_cast<int>(m_datas.size())) m_datas.erase(m_datas.begin() + index);
    item->Dispose();
    sortSiblings();
    return true;
}

void UILayoutGroup::removeAll() {
    // Runs from the back, since a removal shifts only the entries behind it.
    for (int i = itemCount() - 1; i >= 0; --i) {
        if (UILayoutGroupItem* item = m_items[static_cast<size_t>(i)].get()) removeItem(item);
        else m_items.erase(m_items.begin() + i);
    }
    // Clears the rows that had no widget.
    m_datas.clear();
}

// Measures the template itself, so no widget has to exist; a missing template or rectangle gives a
// size of zero.
engine::Vector2 UILayoutGroup::getItemSize(int itemPrefabIndex) {
    const engine::Entity* proto = prototype(itemPrefabIndex);
    if (!proto) return {0, 0};
    auto* rt = proto->transformAs<engine::ui::RectTransform>();
    return rt ? engine::Vector2{rt->rect().width, rt->rect().height} : engine::Vector2{0, 0};
}

void UILayoutGroup::setLayoutHorizontal() {
    if (auto* g = m_layoutGroup.get()) g->rebuild();
}
void UILayoutGroup::setLayoutVertical() {
    if (auto* g = m_layoutGroup.get()) g->rebuild();
}
void UILayoutGroup::calculateLayoutInputHorizontal() {
    if (auto* g = m_layoutGroup.get()) g->setDirty();
}
void UILayoutGroup::calculateLayoutInputVertical() {
    if (auto* g = m_layoutGroup.get()) g->setDirty();
}

void UILayoutGroup::sortSiblings() {
    // Items that are not children of the container (removed, pooled) are skipped.
    for (size_t i = 0; i < m_items.size(); ++i) {
        UILayoutGroupItem* item = m_items[i].get();
        if (!item || item->transform()->parent() != container()) continue;
        // Written only when it differs, so a list already in order causes no sibling changes.
        if (item->entity()->siblingIndex() != static_cast<int>(i)) item->entity()->setSiblingIndex(static_cast<int>(i));
    }
}

void UILayoutGroup::Dispose(bool disposing) {
    if (!disposing) return;
    // Disposes of the items but leaves the group's own entity alone; a second call finds both
    // lists empty.
    ItemList items = std::move(m_items);
    m_items.clear();
    m_datas.clear();
    for (auto& ref : items)
        if (UILayoutGroupItem* item = ref.get()) item->Dispose();
}

}  // namespace TLib
