/*
 * Spins a five-slot reel frame by frame and checks its layout, its phases and where it stops. Reel
 * builds the canvas and the slots, sets the speeds while the node is inactive, then activates and
 * initialises the selector. A test calls run with an item to land on and a callback, and steps
 * frames until the selector reports that it has stopped. The item's number is copied into the slot
 * that ends in the centre, which shows that the right content arrived.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UINode.h"
#include "framework/ui/UISlotSelector.h"

namespace {

// Carries a number so that a test can recognise the item after it has been copied into a slot.
class NumberItem : public TLib::UISlotSelectorNodeItem {
public:
    int number = -1;
    void copy(TLib::UISlotSelectorNodeItem* item) override {
        // A null or an item of another type fails the cast and leaves the number as it was.
        if (auto* n = dynamic_cast<NumberItem*>(item)) number = n->number;
    }
};

WM_TEMPLATE("UI/Test/SlotItem", [](engine::TemplateBuilder& b) {
    b.root("SlotItem").rect({0.5f, 0.5f}, {80, 80}).add<NumberItem>();
});

struct Reel {
    engine::testing::Harness h;
    TLib::UISlotSelector* selector = nullptr;
    // With the defaults the top speed of 1 lies far below the threshold of 100, so there is
    // nothing to slow down. Tests that want a real slowing phase pass a top speed above the
    // threshold.
    explicit Reel(float maxV = 1.f, float a = 0.1f, float threshold = 100.f) {
        engine::Entity* canvas = engine::Entity::create("C");
        engine::Node(canvas).fullScreen();
        canvas->addComponent<engine::ui::Canvas>();
        engine::Node reel = engine::Node(canvas).child("Reel").rect({0.5f, 0.5f}, {100, 500});
        reel->setActive(false);
        selector = reel.add<TLib::UISlotSelector>();
        // The slots are all created at the centre; initialize spreads them out.
        for (int i = 0; i < 5; ++i)
            selector->m_maskNodeList.emplace_back(
                reel.child("Slot" + std::to_string(i)).rect({0.5f, 0.5f}, {100, 100}).add<TLib::UISlotSelectorNode>());
        selector->m_maxV = maxV;
        selector->m_initA = a;
        selector->m_decelerationThrashHold = threshold;
        selector->m_constantStepTime = 0.5f;
        reel->setActive(true);
        EXPECT_TRUE(selector->isRunning());  // before initialize
        selector->initialize("UI/Test/SlotItem");
    }
};

}  // namespace

TEST(UISlotSelector, FiveSlotsAreLaidOutTopToBottomEachWithItsOwnItem) {
    Reel r;
    EXPECT_FALSE(r.selector->isRunning());
    std::vector<float> ys;
    // Walks the slots backwards to read them from top to bottom: five slots of 100 fill the height
    // of 500, from 200 down to -200.
    for (int i = 4; i >= 0; --i) ys.push_back(r.selector->m_maskNodeList[i]->transform()->localPosition().y);
    EXPECT_EQ(ys, (std::vector<float>{200, 100, 0, -100, -200}));  // linked order is the reverse of the template's
    EXPECT_EQ(r.selector->lastNodePos().y, -200.f);
    std::set<TLib::UISlotSelectorNodeItem*> shown;
    for (int i = 0; i < 5; ++i) shown.insert(r.selector->getMaskNodeItem(i));
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.count(nullptr), 0u);
    engine::testing::LogCapture cap;
    EXPECT_EQ(r.selector->getMaskNodeItem(5), nullptr);
    EXPECT_TRUE(cap.contains("Invalid nodeIndex 5"));

    TLib::UISlotSelectorNodeItemBuffer buffer;
    buffer.makeNodeItems(r.selector, "UI/Test/SlotItem", 5);
    auto* first = buffer.pop();
    // Five pops use up the five items, and the sixth starts again at the first.
    for (int i = 0; i < 4; ++i) buffer.pop();
    EXPECT_EQ(buffer.pop(), first);
}

TEST(UISlotSelector, SpinStopsWithTheSelectSlotExactlyInTheCentreShowingTheGivenItem) {
    Reel r(400.f, 800.f, 100.f);
    // The second spin shows that a stopped reel can be run again and takes the new number, 43
    // after 42.
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        engine::Entity* given = engine::instantiate("UI/Test/SlotItem");
        auto* target = given->getComponent<NumberItem>();
        target->number = 42 + spin;
        // Taken before run, because the given object is destroyed along the way and target must
        // not be read afterwards.
        engine::Ref<engine::Entity> givenRef(given);
        int stops = 0;
        r.selector->run(target, [&] { ++stops; });
        std::set<int> phases;
        // The limit of 600 frames turns a reel that never stops into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 600 && r.selector->isRunning(); ++i) {
            r.h.runFrame();
            phases.insert(r.selector->step());
        }
        EXPECT_FALSE(r.selector->isRunning());
        EXPECT_EQ(stops, 1);
        EXPECT_TRUE(phases.count(TLib::UISlotSelector::Constant));
        ASSERT_NE(r.selector->selectNode(), nullptr);
        // Compared without tolerance, so the stop has to place the slot at exactly 0.
        EXPECT_EQ(r.selector->selectNode()->transform()->localPosition().y, 0.f);
        EXPECT_EQ(static_cast<NumberItem*>(r.selector->selectNode()->nodeItem())->number, 42 + spin);
        // Extra frames show that the callback does not fire a second time.
        r.h.runFrames(5);
        EXPECT_FALSE(givenRef);  // the given item's object is destroyed
        EXPECT_EQ(stops, 1);
    }
}

TEST(UISlotSelector, DefaultSpeedsEndTheSlowingPhaseInItsFirstFrame) {
    Reel r;
    // Shorter than the frame time of 0.1 used below, which keeps the constant phase brief.
    r.selector->m_constantStepTime = 0.05f;
    r.selector->run(nullptr, {});
    int frames = 0;
    while (r.selector->step() != TLib::UISlotSelector::Deceleration && frames < 2000) {
        r.h.runFrame(0.1f);
        ++frames;
    }
    // Separates reaching the slowing phase from running out of the 2000 frames.
    ASSERT_EQ(r.selector->step(), TLib::UISlotSelector::Deceleration);
    r.h.runFrame(0.1f);
    EXPECT_EQ(r.selector->step(), TLib::UISlotSelector::Select);
}
