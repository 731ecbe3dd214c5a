// The review window: its question, five stars and the rate button.
#include <string>

#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/side/UIReviewWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

WM_TEMPLATE(UIReviewWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIReviewWindow").fullScreen();
    auto* w = root.add<UIReviewWindow>();
    wf::Parts parts = wf::titled(root, w, {1040, 640}, 42933);
    wf::stringText(parts.panel.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -Style::kTitleBarHeight - 32}, {-96, 120}),
                   42934, Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    // The row is 5 * 112 = 560 wide. A star of 104 in a step of 112 leaves a gap of 8, so the last
    // star runs from 448 to 552.
    Node stars = parts.panel.child("Stars").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -8}, {5 * 112.f, 112});
    auto* controller = stars.add<UIReviewGradeController>();
    // The window initializes the row through this reference. Without it the stars would have no
    // callback and a press would change nothing.
    w->m_gradeController = controller;
    for (int i = 0; i < 5; ++i) {
        Node star = stars.child("Star" + std::to_string(i)).rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {i * 112.f, 0}, {104, 104});
        auto* grade = star.add<UIReviewGrade>();
        // The unlit sprite matches the star's initial unselected flag, so picture and count agree
        // before the first press.
        grade->m_imgIcon = wf::image(star, "icon_star_off", Style::kWhite);
        star.add<engine::ui::Button>()->onClick([g = engine::Ref<UIReviewGrade>(grade)] {
            if (g) g->onClick();
        });
    }
    Node rate = parts.panel.child("RateButton")
                    .rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Style::kPadding}, {Style::kButtonWidth + 64, Style::kButtonHeight});
    // The press goes through a reference that is tested first, as with the stars, rather than
    // through the bare window pointer.
    wf::button(rate, Style::kAction, 42935)->onClick([r = engine::Ref<UIReviewWindow>(w)] {
        if (r) r->onRateIt();
    });
    wf::finish(parts, w);
});
