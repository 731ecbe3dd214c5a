/*
 * Plays the icon-gain effect frame by frame and checks its arrival callbacks, the scaling of the
 * destination object and the moment the effect itself goes away. TestGainEvent supplies the icons
 * and records the sizes the effect asks for, while TestIcon counts its returns in g_returned. Both
 * tests watch the effect through an engine::Ref, which turns false once the effect is gone, so its
 * end can be checked without touching a dead pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UINode.h"
#include "framework/ui/ItemGainEvent.h"

namespace {

int g_returned = 0;

class TestIcon : public TLib::BasePool {
protected:
    void pushPool() override {
        ++g_returned;
        entity()->setActive(false);
    }
};

class TestGainEvent : public TLib::ItemGainEvent {
public:
    // Tests change this after create() has returned, which works only while the effect makes no
    // icon inside create().
    bool makeIcons = true;
    std::vector<engine::Vector2> sizes;

protected:
    TLib::BasePool* createItemObject(int, const std::string&) override {
        if (!makeIcons) return nullptr;
        return engine::Entity::create("Icon")->addComponent<TestIcon>();
    }
    void setSizeDelta(engine::Vector2 s) override { sizes.push_back(s); }
};

}  // namespace

TEST(ItemGainEvent, FiveIconsArriveReturnToTheirPoolAndTheEffectEndsAfterThePulses) {
    engine::testing::Harness h;
    g_returned = 0;
    engine::Entity* canvas = engine::Entity::create("C");
    engine::Node(canvas).fullScreen();
    canvas->addComponent<engine::ui::Canvas>();
    engine::Entity* start = engine::Node(canvas).child("Start").rect({0.1f, 0.1f}, {50, 50}).entity();
    engine::Entity* dest = engine::Node(canvas).child("Dest").rect({0.9f, 0.9f}, {150, 150}).entity();
    h.runFrame();
    TLib::ItemGainEvent::Data d;
    d.startObject = start;
    d.destObject = dest;
    d.moveSpeed = 3000.f;
    d.eventCount = 5;
    d.isRotation = true;
    d.rotationSpeed = 90.f;
    int arrivals = 0;
    float peak = 1.f;
    auto* effect = TLib::ItemGainEvent::create<TestGainEvent>(d, [&] { ++arrivals; });
    engine::Ref<TestGainEvent> ref(effect);
    // The cap of 300 frames makes an effect that never ends fail the check below instead of
    // hanging the run.
    for (int i = 0; i < 300 && ref; ++i) {
        h.runFrame();
        peak = std::max(peak, dest->transform()->localScale().x);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(arrivals, 5);
    EXPECT_EQ(g_returned, 5);
    // peak starts at 1, so 1.2 means the destination grew by a fifth at some frame; the next check
    // wants it back at exactly 1.
    EXPECT_NEAR(peak, 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(dest->transform()->localScale().x, 1.f);
}

TEST(ItemGainEvent, NoIconsStillReportEachOneAndObjectsWithoutRectanglesBlendNoSize) {
    engine::testing::Harness h;
    engine::Entity* a = engine::Entity::create("A");
    TLib::ItemGainEvent::Data d;
    d.startObject = a;
    d.destObject = a;  // the same place: each icon arrives on its first step
    d.moveSpeed = 1.f;
    d.eventCount = 3;
    int arrivals = 0;
    auto* none = TLib::ItemGainEvent::create<TestGainEvent>(d, [&] { ++arrivals; });
    none->makeIcons = false;
    engine::Ref<TestGainEvent> ref(none);
    h.runFrames(30);
    EXPECT_EQ(arrivals, 3);
    EXPECT_FALSE(ref);

    auto* same = TLib::ItemGainEvent::create<TestGainEvent>(d, [&] { ++arrivals; });
    engine::Ref<TestGainEvent> ref2(same);
    h.runFrames(15);
    EXPECT_EQ(arrivals, 6);
    // All three icons are in (3 + 3 = 6), yet the effect must still be alive here, which also
    // makes reading same->sizes valid.
    ASSERT_TRUE(ref2);
    EXPECT_TRUE(same->sizes.empty());
    h.runFrames(60);
    EXPECT_FALSE(ref2);

    d.eventCount = 0;
    engine::Ref<TestGainEvent> empty(TLib::ItemGainEvent::create<TestGainEvent>(d, {}));
    h.runFrame();
    EXPECT_FALSE(empty);
}
