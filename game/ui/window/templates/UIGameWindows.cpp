// The windows the refresh messages reach, until their own templates come:
// each the standard frame with a backdrop and a close button.
#include "engine/scene/Templates.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/window/UIRefreshWindows.h"

namespace {
template <class W>
engine::TemplateFn window(const char* name) {
    return [name](engine::TemplateBuilder& b) {
        engine::Node root = b.root(name).fullScreen();
        auto* w = root.add<W>();
        WindowFrame::Options o;
        o.panelSize = {1600, 880};
        o.closeButton = true;
        WindowFrame::finish(WindowFrame::build(root, w, o), w);
    };
}
}  // namespace

WM_TEMPLATE(UIFishFarmWindow::kPath, window<UIFishFarmWindow>("UIFishFarmWindow"));
WM_TEMPLATE(UIFishFarmSelectWindow::kPath, window<UIFishFarmSelectWindow>("UIFishFarmSelectWindow"));
