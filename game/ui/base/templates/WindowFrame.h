#pragma once
// The parts every game window's template shares: the backdrop (the window
// block), the panel with its title bar and close button, and the screen
// block over everything, bound to the window component. Buttons and texts
// in the one style.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"

namespace engine::ui {
class Button;
class Image;
class Text;
enum class TextAnchor;
}  // namespace engine::ui
class UIGameWindow;

namespace WindowFrame {

struct Options {
    engine::Vector2 panelSize{960, 560};
    engine::Vector2 panelOffset{0, 0};
    bool backdrop = true;  // a backdrop that catches taps (none: taps go through)
    engine::Color backdropColor = Style::kBackdrop;
    bool panelImage = true;  // the white rounded panel
    int titleStringId = 0;  // a title bar with this text; 0: none
    bool closeButton = false;  // the close button in the title bar's corner
};

struct Parts {
    engine::Node root;
    engine::Node panel;
    engine::Node content;  // inside the panel, below the title bar
    engine::ui::Text* title = nullptr;
    engine::ui::Button* close = nullptr;
};

// Adds the window block, panel and screen block to root and assigns them to
// window; the screen block is the last child, so it lies over everything.
Parts build(engine::Node root, UIGameWindow* window, const Options& options);
// The common case: a panel of that size with a title bar and the close button.
Parts titled(engine::Node root, UIGameWindow* window, engine::Vector2 panelSize, int titleStringId);
// Call after the window's own children, so the screen block stays in front.
void finish(const Parts& parts, UIGameWindow* window);

engine::ui::Text* text(engine::Node node, int size, engine::Color color, engine::ui::TextAnchor anchor,
                       const std::string& value = "");
// A localised text fixed in the template.
engine::ui::Text* stringText(engine::Node node, int stringId, int size, engine::Color color,
                             engine::ui::TextAnchor anchor);
engine::ui::Image* image(engine::Node node, const std::string& sprite, engine::Color color, bool sliced = false);
// A rounded button with a label (a string id, or 0 with a plain label).
engine::ui::Button* button(engine::Node node, engine::Color color, int labelStringId, const std::string& label = "");
// The close cross in a panel's top-right corner.
engine::ui::Button* closeButton(engine::Node panel);

// A plain picture that takes no touches.
engine::ui::Image* icon(engine::Node node, const std::string& sprite);
// A button that calls a handler of its window while the window lives.
template <class W>
void bind(engine::ui::Button* button, W* target, void (W::*fn)()) {
    button->onClick([r = engine::Ref<W>(target), fn] {
        if (r) (r.get()->*fn)();
    });
}
// A button that calls fn(target) while the target lives.
template <class T, class F>
void bindClick(engine::ui::Button* button, T* target, F fn) {
    button->onClick([r = engine::Ref<T>(target), fn] {
        if (r) fn(r.get());
    });
}

}  // namespace WindowFrame
