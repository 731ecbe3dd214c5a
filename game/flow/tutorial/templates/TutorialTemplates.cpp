// The tutorial step templates, one per prefab name the Tutorial table uses:
// a see-through step over the whole screen, its highlight ring, and per kind
// the message box, the tap block, the arrows or the OK panel.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eBuildingType.h"
#include "game/data/keys/eString.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UIWindowBlock.h"
#include "game/ui/base/templates/WindowFrame.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

constexpr engine::Color kDim{0.02f, 0.08f, 0.16f, 0.45f};
constexpr engine::Color kRing{1.0f, 0.82f, 0.30f, 0.95f};

// The parts every step has: its group alpha and the ring, which starts as a
// unit square and is scaled onto its target. The ring lies in front, so it is
// built last by finishRing.
void baseParts(Node root, Tutorial* step) {
    step->m_canvasGroup = root.add<engine::ui::CanvasGroup>();
}

void finishRing(Node root, Tutorial* step, bool shown) {
    Node ring = root.child("BlockCircle").rect({0.5f, 0.5f}, {1, 1});
    wf::image(ring, "Engine/Ring", kRing)->setRaycastTarget(false);
    ring.active(shown);
    step->m_blockCircle = ring->transformAs<engine::ui::RectTransform>();
}

template <class T>
void bindClick(engine::ui::Button* button, T* step, void (T::*fn)()) {
    button->onClick([r = engine::Ref<T>(step), fn] {
        if (r) (r.get()->*fn)();
    });
}

// The dimmed block whose release is the tap, the message box under the top
// bar with the guide's picture, and the skip-all button in the corner.
template <class T>
T* buildTap(engine::TemplateBuilder& b, const char* name, bool focus) {
    Node root = b.root(name).fullScreen();
    auto* step = root.add<T>();
    baseParts(root, step);
    Node block = root.child("Block").fullScreen();
    wf::image(block, Style::kBlockSprite, focus ? engine::Color{kDim.r, kDim.g, kDim.b, 0.25f} : kDim);
    step->m_block = block.add<UIWindowBlock>();

    Node box = root.child("MessageBox").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -196}, {1280, 232});
    wf::image(box, Style::kPanelSprite, Style::kPanel, true)->setRaycastTarget(false);
    wf::image(box.child("Guide").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {176, 176}), "land_character",
              Style::kWhite)
        ->setRaycastTarget(false);
    step->m_textDesc = wf::text(box.child("Desc").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {100, 0}, {-272, -48}),
                                Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    wf::image(box.child("Next").rect({1, 0}, {1, 0}, {0.5f, 0.5f}, {-44, 40}, {40, 40}), "ui_icon_arrow",
              Style::kWhite)
        ->setRaycastTarget(false);

    Node skip = root.child("SkipButton").rect({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {272, 96});
    wf::image(skip, Style::kButtonSprite, {Style::kInk.r, Style::kInk.g, Style::kInk.b, 0.8f}, true);
    bindClick(skip.add<engine::ui::Button>(), static_cast<Tutorial*>(step), &Tutorial::onSkipAll);
    wf::image(skip.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {56, 56}), "ui_icon_skip",
              Style::kWhite)
        ->setRaycastTarget(false);
    wf::stringText(skip.child("Label").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {36, 0}, {-96, 0}),
                   static_cast<int>(eString::Skip), Style::kSmallSize, Style::kWhite, TextAnchor::MiddleCenter)
        ->setWrap(false);
    step->m_objSkip = skip.entity();

    finishRing(root, step, focus);
    return step;
}

// Clear panels on the four sides of the ring, reaching far past the screen
// once the ring is scaled onto its target: with the full block hidden they
// keep presses off everything but what the ring's hole shows, so the step
// cannot be walked away from and left waiting with its ring on the screen.
void ringSurround(Node ring) {
    constexpr float kReach = 400;  // in ring units; even a 20-pixel target's ring reaches 12000 pixels out
    Node surround = ring.child("Surround").fullScreen();
    auto side = [&](const char* name, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 size) {
        wf::image(surround.child(name).rect(anchor, anchor, pivot, {0, 0}, size), Style::kBlockSprite, Style::kClear);
    };
    side("Left", {0, 0.5f}, {1, 0.5f}, {kReach, 2 * kReach + 1});
    side("Right", {1, 0.5f}, {0, 0.5f}, {kReach, 2 * kReach + 1});
    side("Top", {0.5f, 1}, {0.5f, 0}, {1, kReach});
    side("Bottom", {0.5f, 0}, {0.5f, 1}, {1, kReach});
}

// A clear block that keeps presses off the screen until the ring settles on
// the target; the target's button is then raised above the step, and the
// ring's surround keeps the rest of the screen blocked.
template <class T>
T* buildClick(engine::TemplateBuilder& b, const char* name) {
    Node root = b.root(name).fullScreen();
    auto* step = root.add<T>();
    baseParts(root, step);
    Node block = root.child("Block").fullScreen();
    wf::image(block, Style::kBlockSprite, Style::kClear);
    step->m_objBlock = block.entity();
    finishRing(root, step, true);
    ringSurround(Node(step->m_blockCircle->entity()));
    return step;
}

}  // namespace

WM_TEMPLATE("Tutorial/TutorialTap", [](engine::TemplateBuilder& b) { buildTap<TapTutorial>(b, "TutorialTap", false); });

WM_TEMPLATE("Tutorial/TutorialTapFocus",
            [](engine::TemplateBuilder& b) { buildTap<TapFocusTutorial>(b, "TutorialTapFocus", true); });

// Points at the fishing button, which shows once the step is tapped.
WM_TEMPLATE("Tutorial/TutorialFishingButton", [](engine::TemplateBuilder& b) {
    auto* step = buildTap<TapFocusTutorial>(b, "TutorialFishingButton", true);
    step->m_tapEvent.subscribe([r = engine::Ref<Tutorial>(step)] {
        if (r) r->onEventActiveFishingButton();
    });
});

// The menus and bars come in once the step is tapped.
WM_TEMPLATE("Tutorial/TutorialMainUI", [](engine::TemplateBuilder& b) {
    auto* step = buildTap<TapTutorial>(b, "TutorialMainUI", false);
    step->m_tapEvent.subscribe([r = engine::Ref<Tutorial>(step)] {
        if (r) r->onEventActiveMainUI();
    });
});

WM_TEMPLATE("Tutorial/TutorialClick", [](engine::TemplateBuilder& b) { buildClick<ClickTutorial>(b, "TutorialClick"); });

WM_TEMPLATE("Tutorial/TutorialClickMarina", [](engine::TemplateBuilder& b) {
    buildClick<ClickLandBuildingTutorial>(b, "TutorialClickMarina")->m_buildingType = eBuildingType::Marina;
});

WM_TEMPLATE("Tutorial/TutorialClickFarm", [](engine::TemplateBuilder& b) {
    buildClick<ClickLandBuildingTutorial>(b, "TutorialClickFarm")->m_buildingType = eBuildingType::Farm;
});

// Arrows at the screen's sides; no block, so the sea takes the steering drag.
WM_TEMPLATE("Tutorial/TutorialMove", [](engine::TemplateBuilder& b) {
    Node root = b.root("TutorialMove").fullScreen();
    auto* step = root.add<MoveTutorial>();
    baseParts(root, step);
    Node left = root.child("LeftArrow").rect({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {200, 0}, {160, 160});
    wf::image(left, "ui_icon_arrow", Style::kWhite)->setRaycastTarget(false);
    left.rotation({0, 0, 180});
    left.active(false);
    step->m_objLeft = left.entity();
    Node right = root.child("RightArrow").rect({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {160, 160});
    wf::image(right, "ui_icon_arrow", Style::kWhite)->setRaycastTarget(false);
    step->m_objRight = right.entity();
    finishRing(root, step, false);
});

// Time stands still over the reel while the panel shows the gesture; OK or
// five seconds go on.
WM_TEMPLATE("Tutorial/TutorialReeling", [](engine::TemplateBuilder& b) {
    Node root = b.root("TutorialReeling").fullScreen();
    auto* step = root.add<ReelingTutorial>();
    baseParts(root, step);
    wf::image(root.child("Block").fullScreen(), Style::kBlockSprite, kDim);
    Node panel = root.child("Panel").rect({0.5f, 0.5f}, {640, 520});
    wf::image(panel, Style::kPanelSprite, Style::kPanel, true)->setRaycastTarget(false);
    Node gesture = panel.child("Gesture").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -48}, {260, 260});
    wf::image(gesture, "ui_icon_reel", Style::kSea)->setRaycastTarget(false);
    wf::image(gesture.child("Ring").fullScreen(), "Engine/Ring", kRing)->setRaycastTarget(false);
    step->m_objSkeleton = gesture.entity();
    Node ok = panel.child("OkButton").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Style::kPadding},
                                          {Style::kButtonWidth, Style::kButtonHeight});
    step->m_btnOk = wf::button(ok, Style::kAction, static_cast<int>(eString::Ok));
    bindClick(step->m_btnOk.get(), step, &ReelingTutorial::onClick);
    ok.active(false);
    finishRing(root, step, false);
});
