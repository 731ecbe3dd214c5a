// The pause window: the paused text (then the count-down) on a small panel
// over a dimmed sea, the count-down resume as the main action and a resume
// at once beside it. The more-game window: the cross-promotion panel with
// the close cross and, when asked, the quit button.
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/pause/UIMoreGameWindow.h"
#include "game/ui/pause/UIPauseWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
// Builds a button anchored and pivoted at the parent's bottom right corner, so a negative x in pos
// moves it left and a positive y moves it up. fn is a member function of W, which lets both
// windows share this helper.
template <class W, class Fn>
Node iconButton(Node parent, const char* name, W* window, Fn fn, const char* sprite, engine::Color color,
                engine::Vector2 pos, engine::Vector2 size) {
    Node b = parent.child(name).rect({1, 0}, {1, 0}, {1, 0}, pos, size);
    wf::image(b, Style::kButtonSprite, color, true);
    // The click handler keeps a Ref to the window and does nothing once that no longer resolves.
    b.add<engine::ui::Button>()->onClick([w = engine::Ref<W>(window), fn] {
        if (W* p = w.get()) (p->*fn)();
    });
    // The icon lies over the button's own image, so its raycasts are off and the touch lands on
    // the button.
    wf::image(b.child("Icon").rect({0.5f, 0.5f}, {64, 64}), sprite, Style::kWhite)->setRaycastTarget(false);
    return b;
}
}  // namespace

WM_TEMPLATE(UIPauseWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIPauseWindow").fullScreen();
    auto* window = root.add<UIPauseWindow>();
    wf::Options o;
    o.panelSize = {720, 480};
    wf::Parts parts = wf::build(root, window, o);
    // The band stretches across the top of the panel less 80 units: 720 - 80 = 640 wide and 240
    // high.
    Node band = parts.panel.child("Band").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -Style::kPadding}, {-80, 240});
    wf::image(band, Style::kCellSprite, Style::kSea, true)->setRaycastTarget(false);
    // The text fills the band less 48 units of width, so 592 remain for the label. Wrapping is
    // turned off below to keep it on one line.
    auto* text = wf::text(band.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, 0}), 88, Style::kWhite,
                          TextAnchor::MiddleCenter);
    text->setFont(Style::kFontBold);
    text->setWrap(false);
    // The window's awake takes m_rectText from this text, so only m_text is wired here.
    window->m_text = text;
    iconButton(parts.panel, "CountDownButton", window, &UIPauseWindow::runCountDown, "ui_icon_play", Style::kAction,
               {-Style::kPadding, Style::kPadding}, {Style::kButtonWidth, Style::kButtonHeight});
    // Sits left of the count-down button: the x offset adds that button's width and a gap of two
    // grid units to the padding.
    iconButton(parts.panel, "ResumeButton", window, &UIPauseWindow::onResume, "ui_icon_skip", Style::kNeutral,
               {-Style::kPadding - Style::kButtonWidth - 2 * Style::kGrid, Style::kPadding},
               {Style::kButtonWidth, Style::kButtonHeight});
    wf::finish(parts, window);
});

WM_TEMPLATE(UIMoreGameWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIMoreGameWindow").fullScreen();
    auto* window = root.add<UIMoreGameWindow>();
    wf::Options o;
    o.panelSize = {1560, 1000};
    o.closeButton = true;
    wf::Parts parts = wf::build(root, window, o);
    // The holder hangs 112 units below the panel's top edge. With 720 of height in a 1000 high
    // panel, 1000 - 112 - 720 = 168 units stay free under it for the quit button, and 60 on each
    // side.
    Node holder = parts.panel.child("CrossApp").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -112}, {1440, 720});
    // The promotion panel comes from its own template. When that cannot be built, the window is
    // still made, with an empty holder and no controller, a case initialize tests for.
    if (auto tree = engine::Templates::build("CrossApp/UILandScapeController")) {
        engine::Entity* panel = holder->addChild(std::move(tree));
        auto* rect = panel->transformAs<engine::ui::RectTransform>();
        rect->setAnchoredPosition({0, 0});
        window->m_uiLandScapeController = panel->getComponent<CrossApp::UI::UILandScapeController>();
    }
    Node quit = iconButton(parts.panel, "QuitButton", window, &UIMoreGameWindow::onAskQuitGame, "ui_icon_quit",
                           Style::kNeutral, {-Style::kPadding, Style::kPadding},
                           {Style::kButtonWidth, Style::kButtonHeight});
    // The window keeps the whole button entity, so hiding it takes the icon along.
    window->m_objQuitButton = quit.entity();
    wf::finish(parts, window);
});
