#pragma once
// A slot-machine reel: a column of slots scrolling down, speeding up,
// running at full speed for a while, slowing down and stopping with a
// chosen item in the centre (y = 0), then calling back. Slots leaving the
// bottom re-enter at the top with items from a shuffled buffer.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/state/StateFunction.h"
#include "framework/core/motion/UpdateTimer.h"

namespace TLib {

class UISlotSelector;

class UISlotSelectorNodeItem : public engine::Component {
public:
    virtual void initialize(engine::Entity* parent, int bufferIndex);
    // How an item takes the look of another; derived items fill it in.
    virtual void copy(UISlotSelectorNodeItem* /*item*/) {}
    // Back under the buffer, hidden.
    void release();
    int bufferIndex() const { return m_bufferIndex; }

protected:
    engine::Ref<engine::Entity> m_parent;
    int m_bufferIndex = -1;
};

class UISlotSelectorNode : public engine::Component {
public:
    void setItem(UISlotSelectorNodeItem* item);
    void replaceItem(UISlotSelectorNodeItem* item);
    UISlotSelectorNodeItem* nodeItem() const { return m_item.get(); }

private:
    engine::Ref<UISlotSelectorNodeItem> m_item;
};

class UISlotSelectorNodeItemBuffer {
public:
    // Items are copies of the template at the path, under a "Buffers" object of the selector.
    void makeNodeItems(UISlotSelector* selector, const std::string& instanceNodeItem, int bufferCount);
    UISlotSelectorNodeItem* pop();
    const std::vector<engine::Ref<UISlotSelectorNodeItem>>& items() const { return m_nodeItems; }

private:
    int m_popIndex = 0;
    std::vector<engine::Ref<UISlotSelectorNodeItem>> m_nodeItems;
};

class UISlotSelector : public engine::Component {
public:
    enum eStep { None = 0, Acceleration = 1, Constant = 2, Deceleration = 3, Select = 4 };
    using Action = std::function<void()>;

    // Set where the reel is built.
    std::vector<engine::Ref<UISlotSelectorNode>> m_maskNodeList;
    int m_bufferCount = 5;
    float m_initA = 0.1f;
    float m_maxV = 1.f;
    float m_constantStepTime = 2.f;
    float m_decelerationThrashHold = 100.f;

    // nodeItemPrefab: the template path of the items.
    void initialize(const std::string& nodeItemPrefab);
    // The given item's look goes to the slot that stops in the centre; its object is destroyed.
    void run(UISlotSelectorNodeItem* selectNodeItem, Action selectCallback);
    UISlotSelectorNodeItem* getMaskNodeItem(int nodeIndex) const;
    void update() override;

    bool isRunning() const { return m_stateFunction.curType() != None; }
    UISlotSelectorNode* selectNode() const { return m_selectNode.get(); }
    int step() const { return m_stateFunction.curType(); }
    float speed() const { return m_v; }
    engine::Vector3 lastNodePos() const { return m_lastNodePos; }

private:
    void move(float offset, bool refreshItem);

    std::list<engine::Ref<UISlotSelectorNode>> m_maskNodeLinkedList;  // top first
    float m_a = 0.f;
    float m_v = 0.f;
    UpdateTimer m_constantTimer;
    engine::Vector2 m_nodeSize{0, 0};
    engine::Vector3 m_lastNodePos{0, 0, 0};
    engine::Ref<UISlotSelectorNode> m_selectNode;
    StateFunction m_stateFunction;
    UISlotSelectorNodeItemBuffer m_nodeItemBuffer;
    engine::Ref<UISlotSelectorNodeItem> m_selectNodeItem;
    Action m_selectCallback;
    std::string m_nodeItemPrefab;
};

}  // namespace TLib
