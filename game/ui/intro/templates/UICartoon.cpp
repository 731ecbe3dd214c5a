// The intro cartoon: a morning at sea under the game's title, between two
// letterbox bars, with the veil for its fades and the skip button, which
// starts hidden.
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/intro/UICartoon.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
// Gives both bars their height and also sets how far down the title begins, so the title clears
// the upper bar.
constexpr float kBarHeight = 136;

// The anchor is a fraction of the parent and the size is fixed, so a picture keeps its relative
// place on any screen shape but does not scale with it. Touches pass through, as these are scenery
// only.
void picture(Node parent, const char* name, const char* sprite, engine::Vector2 anchor, engine::Vector2 size) {
    Node n = parent.child(name).rect(anchor, size);
    auto* image = n.add<engine::ui::Image>();
    image->setSprite(sprite);
    image->setRaycastTarget(false);
}
}  // namespace

WM_TEMPLATE(UICartoon::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UICartoon").fullScreen();
    auto* cartoon = root.add<UICartoon>();

    Node content = root.child("CutContent").fullScreen();
    // Sky and sea meet at 0.45 of the height with no offsets, so the horizon has no gap. Change
    // both anchors together.
    Node sky = content.child("Sky").rect({0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* skyImage = sky.add<engine::ui::Image>();
    skyImage->setSprite("Engine/Sky");
    skyImage->setRaycastTarget(false);
    Node sea = content.child("Sea").rect({0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* seaImage = sea.add<engine::ui::Image>();
    seaImage->setSprite("Engine/Water");
    seaImage->setRaycastTarget(false);
    picture(content, "Sun", "world_sun", {0.82f, 0.78f}, {176, 176});
    picture(content, "Island", "Engine/Island", {0.30f, 0.50f}, {360, 360});
    // Anchored at 0.40, just under the horizon at 0.45, so the boat sits on the water.
    picture(content, "Boat", "Engine/Boat", {0.62f, 0.40f}, {208, 208});
    picture(content, "Fish", "Engine/Fish", {0.48f, 0.20f}, {104, 104});
    picture(content, "Gull", "CutScene/Gull", {0.55f, 0.70f}, {96, 96});
    Node title = content.child("Title").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kBarHeight - Style::kPadding},
                                              {1200, 120});
    wf::stringText(title, 620001, 72, Style::kWhite, TextAnchor::MiddleCenter);

    // The bars belong to the root and not to the content, so they stay when onSkip switches the
    // pictures off.
    Node top = root.child("TopBlock").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBarHeight});
    top.add<engine::ui::Image>()->setColor({0, 0, 0, 1});
    Node bottom = root.child("BottomBlock").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBarHeight});
    bottom.add<engine::ui::Image>()->setColor({0, 0, 0, 1});

    // The veil lets touches through to nothing: the cartoon has no other control than the skip.
    Node panel = root.child("Panel").fullScreen();
    auto* veil = panel.add<engine::ui::Image>();
    // Black but fully clear at first. The skip's fades change only the alpha and keep this colour.
    veil->setColor({0, 0, 0, 0});

    Node skip = root.child("SkipButton")
                    .rect({1, 0}, {1, 0}, {1, 0}, {-Style::kPadding, Style::kGrid * 2}, {Style::kButtonWidth, 104});
    // Unseen until the first cycle fades it in. onSkip looks for this group on the button's own
    // entity to stop a running fade, so it must stay on the same node as the button.
    skip.add<engine::ui::CanvasGroup>()->setAlpha(0);
    auto* button = wf::button(skip, Style::kAction, 40024);
    button->onClick([c = engine::Ref<UICartoon>(cartoon)] {
        if (c) c->onSkip();
    });

    // All five references are asserted in the panel's awake, so a part renamed or removed here
    // must be changed there as well.
    cartoon->m_objCutContent = content.entity();
    cartoon->m_rectTopBlock = engine::ui::RectTransform::of(top.entity());
    cartoon->m_rectBottomBlock = engine::ui::RectTransform::of(bottom.entity());
    cartoon->m_imgPanel = veil;
    cartoon->m_btnSkip = button;
});
