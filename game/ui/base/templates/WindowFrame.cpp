/*
 * Builds the shared frame of game windows and the styled texts, images and buttons inside it. A
 * template first calls build, or titled for the usual options, which creates the backdrop and
 * panel and stores them in the window component. It then adds its own children to the returned
 * content node and calls finish last. The screen block is made only in finish, because later
 * siblings draw over and take touches before earlier ones.
 */
#include "game/ui/base/templates/WindowFrame.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/UIStringTableApplyer.h"
#include "game/ui/base/UIWindowBlock.h"

namespace WindowFrame {

engine::ui::Text* text(engine::Node node, int size, engine::Color color, engine::ui::TextAnchor anchor,
                       const std::string& value) {
    auto* t = node.add<engine::ui::Text>();
    t->setFont(Style::kFont);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(anchor);
    // Texts take no touches, so a label lying over a button does not get in the button's way.
    t->setRaycastTarget(false);
    if (!value.empty()) t->setText(value);
    return t;
}

engine::ui::Text* stringText(engine::Node node, int stringId, int size, engine::Color color,
                             engine::ui::TextAnchor anchor) {
    auto* t = text(node, size, color, anchor);
    node.add<UIStringTableApplyer>()->m_stringId = stringId;
    return t;
}

engine::ui::Image* icon(engine::Node node, const std::string& sprite) {
    auto* img = image(node, sprite, Style::kWhite);
    img->setRaycastTarget(false);
    return img;
}

// Leaves the raycast setting as the component has it, so callers must switch it off for pictures
// that should not take touches. Slicing keeps the corners of rounded sprites from stretching with
// the size.
engine::ui::Image* image(engine::Node node, const std::string& sprite, engine::Color color, bool sliced) {
    auto* img = node.add<engine::ui::Image>();
    img->setSprite(sprite);
    img->setColor(color);
    if (sliced) img->setType(engine::ui::ImageType::Sliced);
    return img;
}

engine::ui::Button* button(engine::Node node, engine::Color color, int labelStringId, const std::string& label) {
    image(node, Style::kButtonSprite, color, true);
    auto* b = node.add<engine::ui::Button>();
    engine::Node labelNode = node.child("Label").fullScreen();
    // A string id above 0 wins and the plain label is then ignored; zero or a negative id uses the
    // plain label.
    if (labelStringId > 0)
        stringText(labelNode, labelStringId, Style::kBodySize, Style::kWhite, engine::ui::TextAnchor::MiddleCenter);
    else text(labelNode, Style::kBodySize, Style::kWhite, engine::ui::TextAnchor::MiddleCenter, label);
    return b;
}

// The button's right edge is 8 inside the panel's, and its centre is at half the title bar's
// height even when the panel has no bar. No handler is attached here; build adds the one that
// calls onClose.
engine::ui::Button* closeButton(engine::Node panel) {
    engine::Node close =
        panel.child("CloseButton")
            .rect({1, 1}, {1, 1}, {0.5f, 0.5f}, {-Style::kCloseSize / 2 - 8, -Style::kTitleBarHeight / 2},
                  {Style::kCloseSize, Style::kCloseSize});
    image(close, Style::kButtonSprite, Style::kShort, true);
    auto* b = close.add<engine::ui::Button>();
    engine::Node icon = close.child("Icon").rect({0.5f, 0.5f}, {48, 48});
    image(icon, Style::kCloseIcon, Style::kWhite)->setRaycastTarget(false);
    return b;
}

Parts build(engine::Node root, UIGameWindow* window, const Options& options) {
    Parts parts;
    parts.root = root;
    // The block node and its component exist even without a backdrop; only the image, and with it
    // the catching of taps, is left out.
    engine::Node block = root.child("Block").fullScreen();
    if (options.backdrop) image(block, Style::kBlockSprite, options.backdropColor);
    window->m_windowBlock = block.add<UIWindowBlock>();

    parts.panel = root.child("Panel").rect({0.5f, 0.5f}, options.panelSize).anchoredPosition(options.panelOffset);
    if (options.panelImage) image(parts.panel, Style::kPanelSprite, Style::kPanel, true);
    window->m_windowTransform = parts.panel->transformAs<engine::ui::RectTransform>();

    float top = 0;
    if (options.titleStringId > 0) {
        engine::Node bar =
            parts.panel.child("TitleBar").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Style::kTitleBarHeight});
        image(bar, Style::kTitleBarSprite, Style::kSea, true);
        parts.title =
            stringText(bar.child("Title").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * Style::kCloseSize, 0}),
                       options.titleStringId, Style::kTitleSize, Style::kWhite, engine::ui::TextAnchor::MiddleCenter);
        top = Style::kTitleBarHeight;
    }
    if (options.closeButton) {
        parts.close = closeButton(parts.panel);
        parts.close->onClick([w = engine::Ref<UIGameWindow>(window)] {
            if (w) w->onClose();
        });
    }
    // Without a title bar top is 0 and the content is the panel less its padding. With one, moving
    // down by top / 2 and shrinking by top lowers just the upper edge, to top + kPadding below the
    // panel's, while the lower edge stays kPadding above the bottom.
    parts.content = parts.panel.child("Content").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -top / 2},
                                                      {-2 * Style::kPadding, -top - 2 * Style::kPadding});
    return parts;
}

// Options not set here keep their defaults, including the backdrop and the panel image. The title
// id must be above 0, or build leaves the bar out.
Parts titled(engine::Node root, UIGameWindow* window, engine::Vector2 panelSize, int titleStringId) {
    Options o;
    o.panelSize = panelSize;
    o.titleStringId = titleStringId;
    o.closeButton = true;
    return build(root, window, o);
}

void finish(const Parts& parts, UIGameWindow* window) {
    engine::Node screen = parts.root.child("ScreenBlock").fullScreen();
    image(screen, Style::kBlockSprite, Style::kClear);
    window->m_screenBlock = screen.entity();
}

}  // namespace WindowFrame
