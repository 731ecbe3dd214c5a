#pragma once
// The list view: fills an engine layout group with items made from item
// templates, one item per row of create data. reload() reuses the existing
// items by class, makes the missing ones (from a pool when one exists for
// the template, otherwise from the template) and disposes the surplus.
// Templates are resource paths; a template's pool is the pool named like
// its root object.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/core/pool/BasePool.h"

namespace TLib {

class UILayoutGroup;

class UILayoutGroupCreateData {
public:
    virtual ~UILayoutGroupCreateData() = default;
};

class UILayoutGroupItemCreateData {
public:
    virtual ~UILayoutGroupItemCreateData() = default;
    engine::Ref<UILayoutGroup> parent;
    int itemPrefabIndex = 0;
    bool isPoolObject = false;
};

class UILayoutGroupItem : public BasePool {
public:
    using BasePool::Dispose;

    virtual void initialize(const std::shared_ptr<UILayoutGroupItemCreateData>& createData);
    virtual void onClick() {}
    virtual void refresh() {}
    int getIndex() const;
    UILayoutGroup* parentList() const { return m_parent.get(); }
    bool isPoolObject() const { return m_isPoolObject; }

protected:
    // A pooled item goes back to its pool, any other is destroyed.
    void Dispose(bool disposing) override;
    void pushPool() override {}

    engine::Ref<UILayoutGroup> m_parent;
    bool m_isPoolObject = false;
};

class UILayoutGroup : public engine::Component {
public:
    using ItemList = std::vector<engine::Ref<UILayoutGroupItem>>;
    using DataList = std::vector<std::shared_ptr<UILayoutGroupItemCreateData>>;

    // Set where the list is built.
    engine::Ref<engine::ui::LayoutGroup> m_layoutGroup;
    std::vector<std::string> m_itemPrefabs;  // template paths

    virtual void Dispose() { Dispose(true); }
    virtual void initialize(const std::shared_ptr<UILayoutGroupCreateData>& createData);

    int addData(std::shared_ptr<UILayoutGroupItemCreateData> createData);
    void setDatas(const DataList& datas);
    void clearDatas() { m_datas.clear(); }
    void reload();
    virtual void refresh();

    int itemCount() const { return static_cast<int>(m_items.size()); }
    int itemPrefabCount() const { return static_cast<int>(m_itemPrefabs.size()); }
    const ItemList& getItemEnumerator() const { return m_items; }
    const DataList& getDataEnumerator() const { return m_datas; }
    UILayoutGroupItem* getItemAtDataIndex(int index) const;
    int getIndex(const UILayoutGroupItem* item) const;

    void setChild(UILayoutGroupItem* item, int index);
    bool removeChild(UILayoutGroupItem* item);
    virtual bool removeItem(UILayoutGroupItem* item);
    virtual void removeAll();
    engine::Vector2 getItemSize(int itemPrefabIndex);

    void setLayoutHorizontal();
    void setLayoutVertical();
    void calculateLayoutInputHorizontal();
    void calculateLayoutInputVertical();

protected:
    virtual UILayoutGroupItem* getPoolItem(const std::string& /*name*/) { return nullptr; }
    virtual bool existPool(const std::string& /*name*/) { return false; }
    virtual void Dispose(bool disposing);

private:
    // The template's prototype (built once, never woken), or null.
    const engine::Entity* prototype(int itemPrefabIndex);
    std::string prefabName(int itemPrefabIndex);
    UILayoutGroupItem* makeItem(const std::shared_ptr<UILayoutGroupItemCreateData>& createData, int siblingIndex);
    void sortSiblings();
    engine::Transform* container() const;

    ItemList m_items;
    DataList m_datas;
    std::vector<std::shared_ptr<engine::Entity>> m_prototypes;
};

}  // namespace TLib
