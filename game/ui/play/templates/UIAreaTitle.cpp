// The area banner: a deep-sea ribbon with the area's name, in the upper
// sky where neither bar nor the hook's flight reaches.
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/play/UIAreaTitle.h"

WM_TEMPLATE(UIAreaTitle::kPath, [](engine::TemplateBuilder& b) {
    engine::Node root = b.root("UIAreaTitle").rect({0.5f, 0.7f}, {880, 144});
    auto* title = root.add<UIAreaTitle>();
    WindowFrame::image(root, "ui_ribbon", {Style::kSeaDeep.r, Style::kSeaDeep.g, Style::kSeaDeep.b, 0.86f}, true)
        ->setRaycastTarget(false);
    WindowFrame::image(root.child("Line").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-160, 6}), "ui_bar", Style::kGold)
        ->setRaycastTarget(false);
    auto* text = WindowFrame::text(root.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-96, -24}),
                                   64, Style::kWhite, engine::ui::TextAnchor::MiddleCenter);
    text->setFont(Style::kFontBold);
    text->setWrap(false);
    title->m_text = text;
    title->m_rectTransform = root->transformAs<engine::ui::RectTransform>();
});
