/*
 * Spins a vertical strip of slot nodes like a reel and brings it to rest with a chosen item.
 * Initialization fills a shuffled pool of items, stacks the nodes and registers the states; run
 * starts Acceleration, and update then leads through Constant, Deceleration and Select back to
 * None. The moving states all shift the strip through move, which puts a node that reaches the
 * bottom back on top. The linked list is kept in top-to-bottom order, which both move and the
 * choice of the landing node depend on.
 */
#include "framework/ui/UISlotSelector.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"

namespace TLib {

namespace {
void resetLocal(engine::Transform* t) {
    t->setLocalPosition({0, 0, 0});
    t->setLocalScale({1, 1, 1});
    t->setLocalEulerAngles({0, 0, 0});
}
float yOf(const engine::Ref<UISlotSelectorNode>& n) { return n ? n->transform()->localPosition().y : 0.f; }
}  // namespace

void UISlotSelectorNodeItem::initialize(engine::Entity* parent, int bufferIndex) {
    m_parent = parent;
    m_bufferIndex = bufferIndex;
    if (parent) {
        transform()->setParent(parent->transform(), false);
        resetLocal(transform());
    }
}

// Hands the item back to the parent given in initialize and hides it. An item without such a
// parent stays where it is, still active.
void UISlotSelectorNodeItem::release() {
    engine::Entity* parent = m_parent.get();
    if (!parent) return;
    transform()->setParent(parent->transform(), false);
    entity()->setActive(false);
}

void UISlotSelectorNode::setItem(UISlotSelectorNodeItem* item) {
    // Releasing before attaching also covers an item that is set again on its own node: it goes
    // back to the pool parent and then returns, active.
    if (UISlotSelectorNodeItem* old = m_item.get()) old->release();
    m_item = item;
    if (!item) return;
    item->transform()->setParent(transform(), false);
    resetLocal(item->transform());
    item->entity()->setActive(true);
}

// The node keeps its own item and only has it copy from the other one, which is why Select can
// destroy the given item afterwards.
void UISlotSelectorNode::replaceItem(UISlotSelectorNodeItem* item) {
    if (UISlotSelectorNodeItem* mine = m_item.get()) mine->copy(item);
}

void UISlotSelectorNodeItemBuffer::makeNodeItems(UISlotSelector* selector, const std::string& instanceNodeItem,
                                                 int bufferCount) {
    engine::Entity* buffers = selector->entity()->createChild("Buffers");
    engine::ui::RectTransform::of(buffers);
    resetLocal(buffers->transform());
    m_nodeItems.clear();
    m_popIndex = 0;
    for (int i = 0; i < bufferCount; ++i) {
        engine::Entity* copy = engine::instantiate(instanceNodeItem, buffers);
        auto* item = copy ? copy->getComponent<UISlotSelectorNodeItem>() : nullptr;
        Console::assertion(item != nullptr, "{0} has no slot item", instanceNodeItem);
        // An instance without the item component is destroyed and skipped, so the pool may hold
        // fewer than bufferCount items. The code below therefore takes its count from the list.
        if (!item) {
            if (copy) engine::destroy(copy);
            continue;
        }
        item->initialize(buffers, i);
        copy->setActive(false);
        m_nodeItems.emplace_back(item);
    }
    // Shuffling once here lets pop walk the list in sequence and still deliver a mixed order.
    const int n = static_cast<int>(m_nodeItems.size());
    for (int i = 0; i < n; ++i)
        std::swap(m_nodeItems[static_cast<size_t>(i)], m_nodeItems[static_cast<size_t>(engine::Random::range(0, n))]);
}

// Items aren't marked as taken. After the last one the index returns to 0 and the same sequence
// repeats, whether or not a node still holds an item. An empty pool gives null, which leaves a
// node without an item.
UISlotSelectorNodeItem* UISlotSelectorNodeItemBuffer::pop() {
    if (m_nodeItems.empty()) return nullptr;
    UISlotSelectorNodeItem* item = m_nodeItems[static_cast<size_t>(m_popIndex)].get();
    m_popIndex = (m_popIndex + 1) % static_cast<int>(m_nodeItems.size());
    return item;
}

void UISlotSelector::initialize(const std::string& nodeItemPrefab) {
    m_nodeItemPrefab = nodeItemPrefab;
    m_nodeItemBuffer.makeNodeItems(this, nodeItemPrefab, m_bufferCount);
    m_maskNodeLinkedList.clear();
    // push_front reverses the order, so the last entry of m_maskNodeList becomes the front and
    // gets the top position below.
    for (auto& node : m_maskNodeList) m_maskNodeLinkedList.push_front(node);
    for (auto& node : m_maskNodeLinkedList)
        if (node) node->setItem(m_nodeItemBuffer.pop());
    if (!m_maskNodeLinkedList.empty() && m_maskNodeLinkedList.front()) {
        // The front node's size stands for all of them: it sets the spacing, the wrap distance and
        // the window used in Select.
        auto* rt = engine::ui::RectTransform::of(m_maskNodeLinkedList.front()->entity());
        m_nodeSize = {rt->rect().width, rt->rect().height};
    }
    // The integer division makes one position fall on y 0: five nodes 100 high run from 200 down
    // to -200, four from 200 down to -100.
    float y = m_nodeSize.y * static_cast<float>(static_cast<int>(m_maskNodeLinkedList.size()) / 2);
    for (auto& node : m_maskNodeLinkedList) {
        if (!node) continue;
        node->transform()->setLocalPosition({0, y, 0});
        // Overwritten for each node, this ends as the lowest starting position and then stays
        // fixed as the line where move wraps nodes.
        m_lastNodePos = node->transform()->localPosition();
        y -= m_nodeSize.y;
    }

    m_stateFunction.addCase(None, StateFunctionCase());
    m_stateFunction.addCase(Acceleration, StateFunctionCase(
                                              [this](const Args&) {
                                                  m_a = m_initA;
                                                  m_v = 0.f;
                                              },
                                              {},
                                              [this] {
                                                  const float dt = engine::Time::deltaTime();
                                                  m_v += m_a * dt;
                                                  if (m_v >= m_maxV) {
                                                      // Capped so that Constant runs at exactly m_maxV.
                                                      // The strip still moves in this frame, since nothing
                                                      // returns after the state change.
                                                      m_v = m_maxV;
                                                      m_stateFunction.setCase(Constant);
                                                  }
                                                  move(m_v * dt, false);
                                              }));
    m_stateFunction.addCase(
        Constant, StateFunctionCase([this](const Args&) { m_constantTimer.initialize(m_constantStepTime, false); }, {},
                                    [this] {
                                        const float dt = engine::Time::deltaTime();
                                        if (m_constantTimer.update(dt)) m_stateFunction.setCase(Deceleration);
                                        // Only this state passes true, so nodes take new items
                                        // from the pool while the strip runs at full speed and
                                        // keep their items in the other states.
                                        move(m_v * dt, true);
                                    }));
    m_stateFunction.addCase(Deceleration, StateFunctionCase({}, {}, [this] {
                                const float dt = engine::Time::deltaTime();
                                m_v -= m_a * dt;
                                // m_v keeps the value reached here, and Select lands the strip at
                                // that steady speed. It has to stay above zero for the node to
                                // move down, so the threshold must not be smaller than one frame's
                                // loss, m_a * dt.
                                if (m_v <= m_decelerationThrashHold) {
                                    m_stateFunction.setCase(Select);
                                    return;
                                }
                                move(m_v * dt, false);
                            }));
    m_stateFunction.addCase(
        Select, StateFunctionCase(
                    [this](const Args&) {
                        // Cleared so that the node of an earlier run can't be used when the search
                        // finds nothing.
                        m_selectNode = nullptr;
                        for (auto it = m_maskNodeLinkedList.begin(); it != m_maskNodeLinkedList.end(); ++it) {
                            const float y = yOf(*it);
                            if (y > -m_nodeSize.y && y < m_nodeSize.y) {
                                // Takes the node above the first one inside the window, so that it
                                // still has a way to go down to the centre. With nodes 100 high at
                                // 180, 80 and -20, the first inside is at 80 and the one at 180 is
                                // chosen. If the front is the first inside, nothing lies above it
                                // and it is taken itself.
                                m_selectNode = it == m_maskNodeLinkedList.begin() ? *it : *std::prev(it);
                                break;
                            }
                        }
                        if (!m_selectNode) {
                            m_stateFunction.setCase(None);
                            return;
                        }
                        UISlotSelectorNodeItem* given = m_selectNodeItem.get();
                        // Without a given item the slot keeps the look it has.
                        if (given) {
                            m_selectNode->replaceItem(given);
                            engine::destroy(given->entity());
                        }
                    },
                    {},
                    [this] {
                        if (!m_selectNode) {
                            m_stateFunction.setCase(None);
                            return;
                        }
                        float offset = m_v * engine::Time::deltaTime();
                        const float y = yOf(m_selectNode);
                        if (y - offset <= 0.f) {
                            // The state goes to None before the callback, so a callback that calls
                            // run again keeps its new Acceleration state. The callback is copied
                            // because run replaces m_selectCallback. It executes before the last
                            // shift below, so the node isn't at the centre yet.
                            m_stateFunction.setCase(None);
                            Action cb = m_selectCallback;
                            if (cb) cb();
                            // Only the remaining distance is moved, so the node stops at exactly
                            // 0: at y 6 with a step of 10, the offset becomes 6.
                            offset = y;
                        }
                        move(offset, false);
                    }));
    m_stateFunction.setCase(None);
}

// The given item is used up by the run, as Select destroys its entity after copying from it.
// Passing null lets the strip stop on the item the node already has.
void UISlotSelector::run(UISlotSelectorNodeItem* selectNodeItem, Action selectCallback) {
    m_selectNodeItem = selectNodeItem;
    m_selectCallback = std::move(selectCallback);
    m_stateFunction.setCase(Acceleration);
}

// The index refers to m_maskNodeList, which isn't reordered when nodes wrap, so it names a fixed
// node and not a place on the strip.
UISlotSelectorNodeItem* UISlotSelector::getMaskNodeItem(int nodeIndex) const {
    const bool valid = nodeIndex >= 0 && nodeIndex < static_cast<int>(m_maskNodeList.size());
    Console::assertion(valid, "Invalid nodeIndex {0}", nodeIndex);
    if (!valid) return nullptr;
    auto& node = m_maskNodeList[static_cast<size_t>(nodeIndex)];
    return node ? node->nodeItem() : nullptr;
}

void UISlotSelector::update() { m_stateFunction.update(); }

// Shifts the nodes down from top to bottom and wraps at most one per call, which relies on steps
// shorter than a node's height.
void UISlotSelector::move(float offset, bool refreshItem) {
    for (auto it = m_maskNodeLinkedList.begin(); it != m_maskNodeLinkedList.end(); ++it) {
        UISlotSelectorNode* node = it->get();
        if (!node) continue;
        engine::Vector3 p = node->transform()->localPosition();
        // With five nodes 100 high and the line at -200, a first step of 10 takes the front from
        // 200 to 190. The last node would reach -210, so it goes to 290 instead.
        if (m_lastNodePos.y >= p.y - offset) {
            // By the time the last node wraps, the front has already been shifted in this pass, so
            // one height above it keeps the spacing even.
            const engine::Vector3 top = m_maskNodeLinkedList.front()->transform()->localPosition();
            node->transform()->setLocalPosition({top.x, top.y + m_nodeSize.y, top.z});
            if (refreshItem) node->setItem(m_nodeItemBuffer.pop());
            // Copied before erase destroys the list element. The iterator is invalid after that,
            // so the loop must end here.
            engine::Ref<UISlotSelectorNode> moved = *it;
            m_maskNodeLinkedList.erase(it);
            m_maskNodeLinkedList.push_front(moved);
            return;
        }
        node->transform()->setLocalPosition({p.x, p.y - offset, p.z});
    }
}

}  // namespace TLib
