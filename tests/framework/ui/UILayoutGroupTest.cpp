/*
 * Checks how a layout list turns data rows into items: which items a reload keeps, creates, drops
 * or takes from a pool, and in which order they sit under the layout group. ListFixture builds a
 * canvas with one list, and its set() replaces the rows and reloads. Rows carry a number that
 * ItemA copies on initialize, so values() shows which row ended up in which item. Dropped items
 * are checked after a further frame has run. TestPools is shared through its singleton, and its
 * pool has to be made before a list can draw from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UINode.h"
#include "framework/core/pool/ObjectPoolManager.h"
#include "framework/ui/UILayoutGroup.h"

using TLib::UILayoutGroup;
using TLib::UILayoutGroupItem;
using TLib::UILayoutGroupItemCreateData;

namespace {

struct RowData : UILayoutGroupItemCreateData {
    int value = 0;
};

// The second argument picks a template by its position in the list's m_itemPrefabs; 0 is the
// first.
std::shared_ptr<RowData> row(int value, int prefab = 0) {
    auto d = std::make_shared<RowData>();
    d->value = value;
    d->itemPrefabIndex = prefab;
    return d;
}

class ItemA : public UILayoutGroupItem {
public:
    // Stays -1 until a RowData arrives, so an item that was never filled can't pass for row 0.
    int value = -1;
    int inits = 0;
    int clicks = 0;
    void initialize(const std::shared_ptr<UILayoutGroupItemCreateData>& d) override {
        UILayoutGroupItem::initialize(d);
        ++inits;
        // Data of another type leaves the old value in place, while inits still counts the call.
        if (auto* r = dynamic_cast<RowData*>(d.get())) value = r->value;
    }
    void onClick() override { ++clicks; }
};
// Adds nothing but a distinct type: reuse goes by class, and deriving from ItemA lets items() read
// both kinds with one cast.
class ItemB : public ItemA {};

class TestPools : public TLib::ObjectPoolManager<TestPools> {
public:
    void make() { createPool("UI/List/PooledRow", 2, -1, true, false); }
};

class PooledItem : public ItemA {
protected:
    void pushPool() override { TestPools::instance()->push(this); }
};

class TestList : public UILayoutGroup {
protected:
    bool existPool(const std::string& name) override {
        // The instantiation check comes first, so lists in tests without a pool get false without
        // calling instance().
        return TestPools::isInstantiated() && TestPools::instance()->existPool(name);
    }
    UILayoutGroupItem* getPoolItem(const std::string& name) override {
        return TestPools::instance()->pop<UILayoutGroupItem>(name);
    }
};

template <class T>
void rowTemplate(engine::TemplateBuilder& b, const std::string& name) {
    engine::Node root = b.root(name).rect({0.5f, 0.5f}, {300, 100});
    auto* item = root.add<T>();
    root.add<engine::ui::Image>();
    // The button holds a Ref instead of a raw pointer, so a click after the item has gone does
    // nothing.
    root.add<engine::ui::Button>()->onClick([r = engine::Ref<T>(item)] {
        if (r) r->onClick();
    });
}
WM_TEMPLATE("UI/List/RowA", [](engine::TemplateBuilder& b) { rowTemplate<ItemA>(b, "RowA"); });
WM_TEMPLATE("UI/List/RowA2", [](engine::TemplateBuilder& b) { rowTemplate<ItemA>(b, "RowA2"); });
WM_TEMPLATE("UI/List/RowB", [](engine::TemplateBuilder& b) { rowTemplate<ItemB>(b, "RowB"); });
WM_TEMPLATE("UI/List/PooledRow", [](engine::TemplateBuilder& b) { rowTemplate<PooledItem>(b, "PooledRow"); });

struct ListFixture {
    engine::testing::Harness h;
    TestList* list = nullptr;
    explicit ListFixture(std::vector<std::string> prefabs) {
        engine::Entity* canvas = engine::Entity::create("ListCanvas");
        engine::Node(canvas).fullScreen();
        canvas->addComponent<engine::ui::Canvas>();
        canvas->addComponent<engine::ui::CanvasScaler>();
        engine::Node node = engine::Node(canvas).child("List").rect({0.5f, 0.5f}, {300, 1000});
        auto* group = node.add<engine::ui::VerticalLayoutGroup>();
        // The node stays inactive until the list has its layout group and templates, so the
        // component doesn't become active half configured.
        node->setActive(false);
        list = node.add<TestList>();
        list->m_layoutGroup = group;
        list->m_itemPrefabs = std::move(prefabs);
        node->setActive(true);
        list->initialize(nullptr);
    }
    void set(std::vector<std::shared_ptr<RowData>> rows) {
        UILayoutGroup::DataList d(rows.begin(), rows.end());
        // setDatas alone isn't enough for these tests; the items are brought in line with the new
        // rows by reload().
        list->setDatas(d);
        list->reload();
    }
    std::vector<ItemA*> items() const {
        std::vector<ItemA*> out;
        for (auto& r : list->getItemEnumerator()) out.push_back(dynamic_cast<ItemA*>(r.get()));
        return out;
    }
    std::vector<int> values() const {
        std::vector<int> out;
        // An item that isn't an ItemA shows up as -99, which makes the comparison fail instead of
        // crashing.
        for (auto* i : items()) out.push_back(i ? i->value : -99);
        return out;
    }
    // Item i is the sibling at i under the layout group.
    void expectSiblingOrder() const {
        auto it = items();
        for (size_t i = 0; i < it.size(); ++i) EXPECT_EQ(it[i]->entity()->siblingIndex(), static_cast<int>(i));
    }
};

}  // namespace

TEST(UILayoutGroup, ReloadReusesItemsByClassAndMakesOrDisposesOnlyTheDifference) {
    ListFixture f({"UI/List/RowA", "UI/List/RowA2", "UI/List/RowB"});
    f.set({row(0), row(1), row(2), row(3), row(4)});
    auto five = f.items();
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(f.values(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Refs are taken before the list shrinks, because the raw pointers in five may dangle once the
    // items are destroyed.
    engine::Ref<ItemA> fourth(five[3]), fifth(five[4]);

    // The first row names another template of the same class: still reused.
    f.set({row(10, 1), row(11), row(12)});
    auto three = f.items();
    EXPECT_EQ(three, (std::vector<ItemA*>{five[0], five[1], five[2]}));
    EXPECT_EQ(f.values(), (std::vector<int>{10, 11, 12}));
    // Once when it was made and once on reuse: a kept item is initialized again with its new row.
    EXPECT_EQ(five[0]->inits, 2);
    f.h.runFrame();
    EXPECT_FALSE(fourth);
    EXPECT_FALSE(fifth);

    // A row of another class gets an item of its class; the A items move up.
    f.set({row(20, 2), row(21), row(22, 2)});
    // Of the three A items only five[0] is needed, and it moves from position 0 to 1 between two
    // new B items.
    auto mixed = f.items();
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_NE(dynamic_cast<ItemB*>(mixed[0]), nullptr);
    EXPECT_EQ(mixed[1], five[0]);
    EXPECT_NE(dynamic_cast<ItemB*>(mixed[2]), nullptr);
    EXPECT_EQ(f.values(), (std::vector<int>{20, 21, 22}));
    f.expectSiblingOrder();
    f.h.runFrame();
    // Three A items plus two new B items make five children; dropping the two spare A items leaves
    // three.
    EXPECT_EQ(f.list->entity()->childCount(), 3u);  // the two other A items went

    f.set({});
    EXPECT_EQ(f.list->itemCount(), 0);
    f.h.runFrame();
    EXPECT_EQ(f.list->entity()->childCount(), 0u);
}

TEST(UILayoutGroup, GrowingKeepsTheOldItemsFirstAndRemovingClosesTheGap) {
    ListFixture f({"UI/List/RowA"});
    f.set({row(0), row(1)});
    auto two = f.items();
    f.set({row(5), row(6), row(7), row(8)});
    auto four = f.items();
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], two[0]);
    EXPECT_EQ(four[1], two[1]);
    // A count of 1 shows that the third item is new, not an old one filled again.
    EXPECT_EQ(four[2]->inits, 1);
    f.expectSiblingOrder();

    // removeItem takes the item and its data row together, so rows 5, 6, 7, 8 become 5, 7, 8. A
    // second call finds nothing and returns false.
    EXPECT_TRUE(f.list->removeItem(four[1]));
    EXPECT_FALSE(f.list->removeItem(four[1]));
    EXPECT_EQ(f.values(), (std::vector<int>{5, 7, 8}));
    ASSERT_EQ(f.list->getDataEnumerator().size(), 3u);
    EXPECT_EQ(static_cast<RowData*>(f.list->getDataEnumerator()[1].get())->value, 7);
    f.h.runFrame();
    f.expectSiblingOrder();
    // This item was at 2 before the removal; stored indices must follow the shift.
    EXPECT_EQ(four[2]->getIndex(), 1);
    EXPECT_EQ(f.list->getItemAtDataIndex(2), four[3]);
    EXPECT_EQ(f.list->getItemAtDataIndex(3), nullptr);
    EXPECT_EQ(f.list->getItemAtDataIndex(-1), nullptr);

    // Unlike removeItem, this detaches the item alone: two items remain against three rows until
    // setChild puts the item back at 0.
    EXPECT_TRUE(f.list->removeChild(four[0]));
    EXPECT_EQ(f.list->itemCount(), 2);
    EXPECT_EQ(f.list->getDataEnumerator().size(), 3u);  // its row stays
    f.list->setChild(four[0], 0);
    EXPECT_EQ(f.items()[0], four[0]);
    f.expectSiblingOrder();
    // The width comes from the 300 by 100 row template. Index 3 is past the last item and yields a
    // zero size instead of failing.
    EXPECT_EQ(f.list->getItemSize(0).x, 300.f);
    EXPECT_EQ(f.list->getItemSize(3).x, 0.f);
}

TEST(UILayoutGroup, PooledTemplatesComeFromTheirPoolAndGoBackOnRefill) {
    ListFixture f({"UI/List/PooledRow"});
    TestPools* pools = TestPools::instance();
    pools->make();
    f.h.runFrame();
    auto r0 = row(0);
    f.list->addData(r0);
    // Adding the row is enough to mark it as pooled, before any item exists, because its template
    // already has a pool.
    EXPECT_TRUE(r0->isPoolObject);
    f.set({row(0), row(1), row(2), row(3)});
    // set() replaces the row added above, so four items are out, not five. The pool goes by the
    // last part of the template path.
    EXPECT_EQ(pools->getPoolPopCount("PooledRow"), 4);
    for (auto* i : f.items()) {
        EXPECT_TRUE(i->isPoolObject());
        EXPECT_EQ(i->entity()->parent(), f.list->entity());
    }
    auto before = f.items();
    f.set({row(9), row(8)});
    // Two of the four items are kept for the new rows and two go back, so the count of items in
    // use falls to 2.
    EXPECT_EQ(pools->getPoolPopCount("PooledRow"), 2);
    EXPECT_EQ(f.values(), (std::vector<int>{9, 8}));
    // Returned, not destroyed: still alive, parked in the pool.
    f.h.runFrame();
    EXPECT_TRUE(engine::Ref<ItemA>(before[3]));
    EXPECT_NE(before[3]->entity()->parent(), f.list->entity());
    f.list->Dispose();
    // Dispose returns the last two items as well; leaving them out would keep the pool's count
    // above zero.
    EXPECT_EQ(pools->getPoolPopCount("PooledRow"), 0);
    EXPECT_EQ(f.list->itemCount(), 0);
}

TEST(UILayoutGroup, ItemsAreLaidOutAndClickedThroughTheCanvas) {
    ListFixture f({"UI/List/RowA", "UI/List/RowB"});
    f.set({row(0), row(1, 1)});
    // The list needs a frame to lay out its rows before a tap can land on the second one.
    f.h.runFrame();
    ASSERT_TRUE(f.h.tap("ListCanvas/List/RowB"));
    EXPECT_EQ(f.items()[1]->clicks, 1);
    EXPECT_EQ(f.items()[0]->clicks, 0);

    engine::testing::LogCapture cap;
    // Only templates 0 and 1 exist, so index 7 is out of range; the reload has to report it in the
    // log.
    f.list->addData(row(3, 7));
    f.list->reload();
    EXPECT_TRUE(cap.contains("ItemPrefabIndex 7"));
}
