// The test scenes of debug builds: "JsonTest" (the serialiser's round trip
// through the preference store) and "Samples" (a scroll view driving a
// camera along the sea, and a slot reel of fish); and the reel's slot item.
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/eScene.h"
#include "game/flow/debug/DebugTools.h"
#include "game/flow/debug/JsonTest.h"
#include "game/flow/debug/Samples.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
// Side of one slot, shared by the item template, the reel's nodes and its mask. They must agree
// for the reel to show exactly three slots, 3 * 128 = 384 high.
constexpr float kSlot = 128;

void backdrop(const GameSceneParts& parts, engine::Color color) {
    Node bg = Node(parts.rootCanvas).child("Backdrop").fullScreen();
    bg.add<engine::ui::Image>()->setColor(color);
}
}  // namespace

// Registered under the same kPath that UISlotSelectorSample::m_nodeItemPrefab defaults to, which
// is how the reel's sample names this template.
WM_TEMPLATE(UISampleSlotItem::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UISampleSlotItem").rect({0.5f, 0.5f}, {kSlot, kSlot});
    auto* item = root.add<UISampleSlotItem>();
    Node icon = root.child("Icon").rect({0.5f, 0.5f}, {Style::kIcon, Style::kIcon});
    item->m_image = wf::image(icon, "Engine/Fish", Style::kWhite);
    // The picture takes no pointer hits, so it does not get in the way of what lies under it.
    item->m_image->setRaycastTarget(false);
});

// Both scenes follow one order: the loading manager, then buildGameSceneParts, whose parts the
// next steps need, then the scene's own objects, and finishGameScene last. New objects belong
// between the last two calls.
WM_SCENE(eScene::JsonTest, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "JsonTestScene");
    parts.root->addComponent<DebugTestScene>()->m_ui = parts.ui;
    backdrop(parts, Style::kSeaDeep);
    s.createRoot("UIJsonTestScene")->addComponent<JsonTest::UIJsonTestScene>();
    finishGameScene(parts);
});

WM_SCENE(eScene::Samples, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "SamplesScene");
    parts.root->addComponent<DebugTestScene>()->m_ui = parts.ui;

    // The strip of sea the scroll view travels: fish from Start to End.
    Node cam(s.createRoot("Main Camera"));
    // The camera stands at z -10, in front of the strip, whose fish and end points all lie at z 0.
    cam.tag("MainCamera").position({0, 0, -10});
    auto* camera = cam.add<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(5);
    camera->setBackgroundColor(Style::kSea);
    Node strip(s.createRoot("Strip"));
    Node start = strip.child("Start").position({-12, 1.5f, 0});
    Node end = strip.child("End").position({12, 1.5f, 0});
    const char* fish[] = {"Engine/Fish", "Engine/TropicalFish", "Engine/Blowfish", "Engine/Whale", "Engine/Octopus",
                          "Engine/Crab", "Engine/Shell"};
    for (int i = 0; i < 13; ++i) {
        // Thirteen fish two units apart run from x -12 to -12 + 12 * 2 = 12, exactly from Start to
        // End, so a change of count or spacing must move those points too. Fish with an odd index
        // sit 1.2 higher.
        Node f = strip.child("Fish" + std::to_string(i)).position({-12.f + i * 2.f, 1.5f + (i % 2) * 1.2f, 0});
        // Seven sprites serve thirteen fish: the index wraps, so Fish7 shows the first sprite
        // again.
        f.add<engine::SpriteRenderer>()->setSprite(fish[i % 7]);
    }

    Node root = Node(parts.rootCanvas).child("Samples").fullScreen();
    // The scroll view along the bottom: its position moves the camera.
    Node view = root.child("ScrollView").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, Style::kPadding}, {-2 * Style::kPadding, 96});
    wf::image(view, Style::kPanelSprite, Style::kPanel, true);
    view.add<engine::ui::RectMask2D>();
    // The content is as high as the view but has a fixed width of 4800. What exceeds the view's
    // width is the distance to scroll, and the RectMask2D above clips it.
    Node content = view.child("Content").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {4800, 0});
    auto* dots = content.add<engine::ui::Image>();
    dots->setColor(Style::kPanelInset);
    auto* scroll = view.add<engine::ui::ScrollRect>();
    scroll->setContent(engine::ui::RectTransform::of(content.entity()));
    scroll->setVertical(false);
    // The component sits on the Samples root and gets everything by reference: the scroll view it
    // reads, the camera it moves and the two transforms that bound the travel.
    auto* scrollTest = root.add<UIScrollTest>();
    scrollTest->m_targetCam = camera;
    scrollTest->m_scrollRect = scroll;
    scrollTest->m_start = start.entity()->transform();
    scrollTest->m_end = end.entity()->transform();

    // The slot reel of fish with its spin button.
    Node sample = root.child("SlotSelectorSample").rect({0.5f, 0.5f}, {kSlot + 32, 3 * kSlot + 32});
    wf::image(sample, Style::kPanelSprite, Style::kPanel, true);
    Node reel = sample.child("Reel").rect({0.5f, 0.5f}, {kSlot, 3 * kSlot});
    reel.add<engine::ui::RectMask2D>();
    reel->setActive(false);  // its slots are listed before it wakes
    auto* selector = reel.add<TLib::UISlotSelector>();
    // All five nodes start at the reel's centre, with no offset given here. Five of them make 640
    // of height against a mask of 384, so there are two more than can be seen at once.
    for (int i = 0; i < 5; ++i)
        selector->m_maskNodeList.emplace_back(
            reel.child("Slot" + std::to_string(i)).rect({0.5f, 0.5f}, {kSlot, kSlot}).add<TLib::UISlotSelectorNode>());
    selector->m_maxV = 2400;
    selector->m_initA = 4800;
    selector->m_decelerationThrashHold = 600;
    selector->m_constantStepTime = 1;
    // Activated only now, when the five nodes and the four motion values are in place, so that the
    // selector does not wake half set up.
    reel->setActive(true);
    auto* slotSample = sample.add<UISlotSelectorSample>();
    slotSample->m_selector = selector;
    // Anchored to the frame's bottom edge with its pivot at its own top, so the button hangs two
    // grid steps below the frame.
    Node change = sample.child("ChangeButton")
                      .rect({0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -Style::kGrid * 2}, {Style::kButtonWidth, Style::kButtonHeight});
    auto* button = wf::button(change, Style::kAction, 0, "🎣");
    // The click goes through a Ref and is ignored once the sample component is gone.
    button->onClick([r = engine::Ref<UISlotSelectorSample>(slotSample)] {
        if (r) r->onChange();
    });
    slotSample->m_changeButton = button;

    s.createRoot("UISamplesScene")->addComponent<UISamplesScene>();
    finishGameScene(parts);
});
