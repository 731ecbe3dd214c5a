/*
 * Sends pointer and key events through the input queue into small scenes and checks which handler
 * each one reaches. The scripted cases share a fixture of two overlapping canvases whose buttons
 * write their names to one click list. A script queues presses, moves, releases and frames at
 * named screen points, and the list is compared after one last frame. The later tests drive the
 * harness or the raycast directly to check drag order, the back key, graphics that cannot be hit
 * and nested canvas groups. Each pointer scene runs a frame once it is built, before any input
 * arrives.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"

using engine::Entity;
using engine::Node;
using engine::Vector2;
using namespace engine::ui;

namespace {

// Two root canvases on the 1920 x 1080 harness screen:
//   "Popup" (sorting order 10, first in the scene): button P over Q.
//   "UI" (order 0): buttons A, B, Q; Under and Over (Over in front); C with a
//   pass-through group "Pass/Ghost" drawn over it; E under a disabled D;
//   "Block", a full-screen image that A's click switches on.
struct CanvasFixture {
    // The constructor body creates entities, so the harness must be a member that is already up by
    // then.
    engine::testing::Harness h;
    // Names in the order the clicks arrive; a click delivered twice would show up as an extra
    // entry.
    std::vector<std::string> clicks;

    // The image is what the ray hits and the button on the same entity takes the click. The name
    // is copied into the handler, which outlives the argument.
    Button* button(Node parent, const std::string& name, Vector2 anchor, Vector2 size = {200, 200}) {
        Node n = parent.child(name).rect(anchor, size);
        n.add<Image>();
        auto* b = n.add<Button>();
        b->onClick([this, name] { clicks.push_back(name); });
        return b;
    }

    CanvasFixture() {
        Entity* popup = Entity::create("Popup");
        Node(popup).fullScreen();
        auto* pc = popup->addComponent<Canvas>();
        // The popup is made first, so scene order alone would leave it behind "UI". Order 10
        // against 0 is what puts P over Q at their shared anchor.
        pc->setSortingOrder(10);
        popup->addComponent<CanvasScaler>();
        button(Node(popup), "P", {0.5f, 0.8f});

        Entity* ui = Entity::create("UI");
        ui->addComponent<Canvas>();
        ui->addComponent<CanvasScaler>();
        Node root(ui);
        Button* a = button(root, "A", {0.25f, 0.5f});
        button(root, "B", {0.75f, 0.5f});
        button(root, "Q", {0.5f, 0.8f});
        button(root, "Under", {0.5f, 0.2f});
        button(root, "Over", {0.5f, 0.2f});
        button(root, "C", {0.1f, 0.8f});
        Node pass = root.child("Pass").fullScreen();
        // Ghost comes later than C at the same anchor and would take the press if this group
        // blocked rays.
        pass.add<CanvasGroup>()->setBlocksRaycasts(false);
        button(pass, "Ghost", {0.1f, 0.8f});
        button(root, "E", {0.1f, 0.1f});
        // D lies over E. Its image still stops the ray although the button does not click, so E
        // must stay silent too.
        button(root, "D", {0.1f, 0.1f})->setInteractable(false);
        Node block = root.child("Block").fullScreen();
        block.add<Image>();
        // As the last child of the canvas it covers all the buttons of "UI" once it is active.
        block->setActive(false);
        // This is a second handler next to the recording one, and a click runs both. The lookup
        // has to find an entity that is still inactive, since its result is used without a null
        // check.
        a->onClick([] { engine::World::instance().findByPath("UI/Block")->setActive(true); });
        h.runFrame();
    }
};

// Each point is an anchor times the screen size: A is 0.25 * 1920 = 480 and 0.5 * 1080 = 540.
// "A+30" still lies on A, which spans 380 to 580, so it tests the distance moved and not leaving
// the button.
std::map<std::string, Vector2> points() {
    return {{"A", {480, 540}}, {"B", {1440, 540}},  {"Q", {960, 864}},    {"Low", {960, 216}},    {"C", {192, 864}},
            {"D", {192, 108}}, {"A+5", {485, 540}}, {"A+30", {510, 540}}, {"Empty", {1800, 1000}}};
}

// The point is a key of points(). A frame step never looks it up and leaves it empty.
struct Step {
    char kind;  // d(own), u(p), m(ove), f(rame)
    std::string at;
};

// The name becomes part of the test's name, so it must be unique and made of identifier
// characters. An empty click list means that no button may click.
struct Script {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> clicks;
};

class PointerRouting : public ::testing::TestWithParam<Script> {};

TEST_P(PointerRouting, ClicksFollowTheScript) {
    CanvasFixture f;
    auto pts = points();
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
            // A misspelt point makes at() throw instead of pressing somewhere unintended.
            case 'd': Input::pointerDown(pts.at(s.at)); break;
            case 'u': Input::pointerUp(pts.at(s.at)); break;
            case 'm': Input::pointerMove(pts.at(s.at)); break;
            case 'f': f.h.runFrame(); break;
        }
    }
    // Events queued since the last frame step are handled here; without it a script ending in a
    // release would record no click for it.
    f.h.runFrame();
    EXPECT_EQ(f.clicks, GetParam().clicks);
}

// In the block script all four events wait for the same frame. A's click shows the block before
// the ray for the next press is cast, so B is covered; in the reverse order both click. The drag
// script returns to A before the release, so a crossed threshold must keep the click cancelled.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PointerRouting,
    ::testing::Values(
        Script{"TapClicks", {{'d', "A"}, {'f', ""}, {'u', "A"}}, {"A"}},
        Script{"PressOnAReleaseOnB", {{'d', "A"}, {'f', ""}, {'u', "B"}}, {}},
        Script{"PressOnBReleaseOnA", {{'d', "B"}, {'f', ""}, {'u', "A"}}, {}},
        Script{"SmallMoveStillClicks", {{'d', "A"}, {'f', ""}, {'m', "A+5"}, {'f', ""}, {'u', "A+5"}}, {"A"}},
        Script{"DragPastThresholdCancels", {{'d', "A"}, {'f', ""}, {'m', "A+30"}, {'m', "A"}, {'u', "A"}}, {}},
        Script{"BlockFromHandlerStopsNextEventSameFrame", {{'d', "A"}, {'u', "A"}, {'d', "B"}, {'u', "B"}}, {"A"}},
        Script{"BeforeTheBlockBothClick", {{'d', "B"}, {'u', "B"}, {'d', "A"}, {'u', "A"}}, {"B", "A"}},
        Script{"CanvasSortingBeatsSiblingOrder", {{'d', "Q"}, {'u', "Q"}}, {"P"}},
        Script{"LaterSiblingInFront", {{'d', "Low"}, {'u', "Low"}}, {"Over"}},
        Script{"NonBlockingGroupLetsTheRayThrough", {{'d', "C"}, {'u', "C"}}, {"C"}},
        Script{"DisabledButtonStopsTheRay", {{'d', "D"}, {'u', "D"}}, {}},
        Script{"NothingHit", {{'d', "Empty"}, {'u', "Empty"}}, {}}),
    [](const ::testing::TestParamInfo<Script>& i) { return std::string(i.param.name); });

// Records what reaches a handler.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    void onPointerDown(PointerEventData&) override { log.push_back("down"); }
    void onPointerUp(PointerEventData&) override { log.push_back("up"); }
    void onPointerClick(PointerEventData&) override { log.push_back("click"); }
    void onBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    // Only the horizontal change is logged, cut to a whole number so that the text compares
    // exactly.
    void onDrag(PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.delta.x))); }
    void onEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST(PointerDispatch, ReleaseGoesToThePressedTargetAndDragEventsFollow) {
    engine::testing::Harness h;
    Entity* ui = Entity::create("UI");
    ui->addComponent<Canvas>();
    // The handler sits on the parent; the hit is its child image.
    Node panel = Node(ui).child("Panel").rect({0.5f, 0.5f}, {400, 400});
    auto* rec = panel.add<Recorder>();
    panel.child("Icon").rect({0.5f, 0.5f}, {100, 100}).add<Image>();
    h.runFrame();

    h.pointerDown({960, 540});
    h.pointerMove({980, 540});
    h.pointerMove({1000, 540});
    h.pointerUp({1500, 540});  // outside: the release still reaches the pressed target
    // The jump from 1000 to 1500 arrives as a last drag of 500 ahead of the release. The end of
    // the drag comes after "up", and no click follows.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag 20", "drag 20", "drag 500", "up", "end"}));
}

TEST(PointerDispatch, BackKeyIsSeenInItsFrameOnly) {
    engine::testing::Harness h;
    int events = 0;
    Input::backKeyPressed().subscribe([&] { ++events; });
    h.backKey();
    // The event has already fired once by now, while the key state stays readable until the next
    // frame runs.
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_EQ(events, 1);
    h.runFrame();
    EXPECT_FALSE(Input::backKeyDown());
}

TEST(PointerDispatch, HarnessTapFindsTheEntityByPath) {
    CanvasFixture f;
    EXPECT_TRUE(f.h.tap("UI/B"));
    EXPECT_EQ(f.clicks, std::vector<std::string>{"B"});
    // The capture starts after the successful tap, so the logged path can only come from the
    // failed one.
    engine::testing::LogCapture cap;
    EXPECT_FALSE(f.h.tap("UI/Missing"));
    EXPECT_TRUE(cap.contains("UI/Missing"));
}

TEST(PointerDispatch, HiddenAndNonTargetGraphicsAreNotHit) {
    CanvasFixture f;
    EXPECT_EQ(Input::raycast({1440, 540})->name(), "B");
    // The button stays in place, but without a target graphic on its entity the ray finds nothing.
    engine::World::instance().findByPath("UI/B")->getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(Input::raycast({1440, 540}), nullptr);
    engine::World::instance().findByPath("UI/A")->setActive(false);
    EXPECT_EQ(Input::raycast({480, 540}), nullptr);
}

}  // namespace

// A group that ignores its parents under a parent group that lets rays
// through: its own blocksRaycasts decides, for its whole subtree.
TEST(PointerRoutingGroups, ChildGroupThatIgnoresItsParentsIsHitUnderAPassThroughParent) {
    engine::testing::Harness h;
    std::vector<std::string> clicks;
    auto button = [&](Node parent, const std::string& name, Vector2 anchor) {
        Node n = parent.child(name).rect(anchor, {200, 200});
        n.add<Image>();
        n.add<Button>()->onClick([&clicks, name] { clicks.push_back(name); });
    };
    Entity* ui = Entity::create("UI");
    ui->addComponent<Canvas>();
    ui->addComponent<CanvasScaler>();
    Node root(ui);
    button(root, "BackLeft", {0.25f, 0.5f});
    button(root, "BackMid", {0.5f, 0.5f});
    button(root, "BackRight", {0.75f, 0.5f});
    // A later sibling of the three back buttons, so everything below it is drawn in front of them.
    Node shade = root.child("Shade").fullScreen();
    shade.add<CanvasGroup>()->setBlocksRaycasts(false);
    button(shade, "Ghost", {0.25f, 0.5f});  // inherits the pass-through
    Node own = shade.child("Own").fullScreen();
    own.add<CanvasGroup>()->setIgnoreParentGroups(true);
    // Deep has no group of its own; the answer for Live has to come from Own, two levels above it.
    Node deep = own.child("Deep").fullScreen();
    button(deep, "Live", {0.5f, 0.5f});  // below the ignoring group: hit
    Node ownOff = shade.child("OwnOff").fullScreen();
    auto* off = ownOff.add<CanvasGroup>();
    off->setIgnoreParentGroups(true);
    // Ignoring the parents is not enough to be hit: this group's own setting lets the ray through
    // to BackRight.
    off->setBlocksRaycasts(false);
    button(ownOff, "StillGhost", {0.75f, 0.5f});
    h.runFrame();
    for (Vector2 at : {Vector2{480, 540}, Vector2{960, 540}, Vector2{1440, 540}}) {
        Input::pointerDown(at);
        h.runFrame();
        Input::pointerUp(at);
        h.runFrame();
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"BackLeft", "Live", "BackRight"}));
}
