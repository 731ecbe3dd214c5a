// The play HUD: top bar, bottom bar with the fishing button, and the holder
// the floating texts rise in. No backdrop: touches reach the sea.
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/play/UIPlayWindow.h"

WM_TEMPLATE(UIPlayWindow::kPath, [](engine::TemplateBuilder& b) {
    auto root = b.root("UIPlayWindow").fullScreen();
    auto* window = root.add<UIPlayWindow>();
    WindowFrame::Options o;
    o.backdrop = false;
    o.panelImage = false;
    WindowFrame::Parts parts = WindowFrame::build(root, window, o);
    parts.panel->transformAs<engine::ui::RectTransform>()->setAnchorMin({0, 0});
    parts.panel->transformAs<engine::ui::RectTransform>()->setAnchorMax({1, 1});
    parts.panel->transformAs<engine::ui::RectTransform>()->setSizeDelta({0, 0});
    auto top = root.child("Top").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
    window->m_uiPlayTop = top.add<UIPlayTop>();
    auto bottom = root.child("Bottom").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    window->m_uiPlayBottom = bottom.add<UIPlayBottom>();
    auto button = bottom.child("FishingButton").rect({1, 0.5f}, {240, 160}).anchoredPosition({-160, 0});
    button.add<engine::ui::Image>()->setColor({1.f, 0.6f, 0.2f, 1});
    window->m_uiPlayBottom->m_uiPlayFishingButton = button.add<UIPlayFishingButton>();
    window->m_triggerTextHolder = root.child("TriggerTextHolder").rect({0.5f, 0.6f}, {0, 0}).entity();
    WindowFrame::finish(parts, window);
});
