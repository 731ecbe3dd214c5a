// The tracking window: its word on tracking and the continue panel.
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/intro/UIAppTrackingWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

WM_TEMPLATE(UIAppTrackingWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIAppTrackingWindow").fullScreen();
    auto* w = root.add<UIAppTrackingWindow>();
    wf::Options o;
    o.panelSize = {1120, 600};
    o.titleStringId = 620001;
    wf::Parts parts = wf::build(root, w, o);
    // Starts 32 below the title bar and leaves 48 free on either side, 1024 of text width in a
    // panel of 1120.
    Node desc = parts.panel.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -Style::kTitleBarHeight - 32}, {-96, 240});
    wf::stringText(desc, 42937, Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter)->setWrap(true);
    // The strip is the button's parent, so switching this one node off takes the button away with
    // it.
    Node panel = parts.panel.child("ContinuePanel").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    Node button = panel.child("ContinueButton")
                      .rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Style::kPadding}, {Style::kButtonWidth + 64, Style::kButtonHeight});
    // Hides the strip through the window. The Ref makes a tap after the window's end do nothing.
    wf::button(button, Style::kAction, 42936)->onClick([r = engine::Ref<UIAppTrackingWindow>(w)] {
        if (r) r->onOpenAppTrackingAlert();
    });
    // onOpenAppTrackingAlert skips its work when this is unset, so the button would seem dead
    // without it.
    w->m_objContinuePanel = panel.entity();
    wf::finish(parts, w);
});
