// The message windows, the toasts, the acquired-item cell and the
// not-enough-item window, in the one window style.
#include <type_traits>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/window/UIAcquireLayoutGroup.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UINotEnoughItemWindow.h"
#include "game/ui/window/UIToastWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

constexpr int id(eString s) { return static_cast<int>(s); }

// Bottom row of a panel: a button centred at x (panel coordinates from the centre).
Node bottomButton(Node panel, const char* name, float x) {
    return panel.child(name).rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, Style::kPadding},
                                  {Style::kButtonWidth, Style::kButtonHeight});
}

template <class W>
void buildMessage(engine::TemplateBuilder& b, const char* name, bool withImage) {
    Node root = b.root(name).fullScreen();
    auto* w = root.add<W>();
    wf::Options o;
    o.panelSize = {1040, withImage ? 680.f : 600.f};
    o.titleStringId = id(eString::Notice);
    wf::Parts parts = wf::build(root, w, o);

    w->m_btnClose = wf::closeButton(parts.panel);
    w->m_btnClose->onClick([r = engine::Ref<W>(w)] {
        if (r) r->onClose();
    });
    const float textBottom = Style::kButtonHeight + 2 * Style::kPadding;
    const float textTop = Style::kTitleBarHeight + Style::kPadding + (withImage ? 168.f : 0.f);
    Node desc = parts.panel.child("Desc").rect({0, 0}, {1, 1}, {0.5f, 0}, {0, textBottom},
                                               {-2 * Style::kPadding - 32, -textBottom - textTop});
    w->m_desc = wf::text(desc, Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    if constexpr (std::is_same_v<W, UIImageMessageWindow>) {
        Node icon = parts.panel.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                                   {0, -Style::kTitleBarHeight - Style::kPadding}, {144, 144});
        w->m_imgIcon = wf::image(icon, "icon_warning_mark", Style::kWhite);
    }
    auto bind = [](engine::ui::Button* button, W* window, void (W::*fn)()) {
        button->onClick([r = engine::Ref<W>(window), fn] {
            if (r) (r.get()->*fn)();
        });
    };
    w->m_btnOk = wf::button(bottomButton(parts.panel, "OkButton", 0), Style::kAction, id(eString::Ok));
    bind(w->m_btnOk.get(), w, &W::onClickYes);
    w->m_btnNo = wf::button(bottomButton(parts.panel, "NoButton", -176), Style::kNeutral, id(eString::No));
    bind(w->m_btnNo.get(), w, &W::onClickNo);
    w->m_btnYes = wf::button(bottomButton(parts.panel, "YesButton", 176), Style::kAction, id(eString::Yes));
    bind(w->m_btnYes.get(), w, &W::onClickYes);
    wf::finish(parts, w);
}

// A dark rounded bar high on the screen; the backdrop is clear but catches taps.
template <class W>
wf::Parts toastFrame(engine::TemplateBuilder& b, const char* name, W*& window, engine::Vector2 size) {
    Node root = b.root(name).fullScreen();
    window = root.add<W>();
    wf::Options o;
    o.panelSize = size;
    o.panelOffset = {0, 220};
    o.panelImage = false;
    o.backdropColor = Style::kClear;
    wf::Parts parts = wf::build(root, window, o);
    wf::image(parts.panel, Style::kToastSprite, Style::kToast, true);
    return parts;
}

}  // namespace

WM_TEMPLATE(eWindow::MessageWindow,
            [](engine::TemplateBuilder& b) { buildMessage<UIMessageWindow>(b, "UIMessageWindow", false); });
WM_TEMPLATE(eWindow::ImageMessageWindow,
            [](engine::TemplateBuilder& b) { buildMessage<UIImageMessageWindow>(b, "UIImageMessageWindow", true); });
WM_TEMPLATE(eWindow::UpdateMessageWindow,
            [](engine::TemplateBuilder& b) { buildMessage<UIMessageWindow>(b, "UIUpdateMessageWindow", false); });

WM_TEMPLATE(eWindow::ToastWindow, [](engine::TemplateBuilder& b) {
    UIToastWindow* w = nullptr;
    wf::Parts parts = toastFrame(b, "UIToastWindow", w, {1200, 144});
    w->m_desc = wf::text(parts.panel.child("Desc").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -16}),
                         Style::kBodySize, Style::kWhite, TextAnchor::MiddleCenter);
    wf::finish(parts, w);
});

WM_TEMPLATE(eWindow::ImageToastWindow, [](engine::TemplateBuilder& b) {
    UIImageToastWindow* w = nullptr;
    wf::Parts parts = toastFrame(b, "UIImageToastWindow", w, {1280, 176});
    w->m_imgIcon = wf::image(parts.panel.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {128, 128}),
                             "icon_map_sunnycove", Style::kWhite);
    w->m_desc = wf::text(parts.panel.child("Desc").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {88, 0}, {-256, -16}),
                         Style::kBodySize, Style::kWhite, TextAnchor::MiddleCenter);
    wf::finish(parts, w);
});

WM_TEMPLATE(eWindow::CutSceneToastWindow, [](engine::TemplateBuilder& b) {
    UICutSceneToastWindow* w = nullptr;
    wf::Parts parts = toastFrame(b, "UICutSceneToastWindow", w, {1280, 224});
    w->m_textTitle = wf::text(parts.panel.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 72}),
                              Style::kTitleSize, Style::kGold, TextAnchor::MiddleCenter);
    w->m_desc = wf::text(parts.panel.child("Desc").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-80, 104}),
                         Style::kBodySize, Style::kWhite, TextAnchor::MiddleCenter);
    wf::finish(parts, w);
});

WM_TEMPLATE(eWindow::AcquireToastWindow, [](engine::TemplateBuilder& b) {
    UIAcquireToastWindow* w = nullptr;
    wf::Parts parts = toastFrame(b, "UIAcquireToastWindow", w, {1280, 336});
    w->m_desc = wf::text(parts.panel.child("Desc").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-80, 8}), Style::kSmallSize,
                         Style::kWhite, TextAnchor::MiddleCenter);
    w->m_textTitle = wf::text(parts.panel.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 72}),
                              Style::kTitleSize, Style::kGold, TextAnchor::MiddleCenter);
    Node list = parts.panel.child("List").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 32}, {-80, 200});
    auto* layout = list.add<engine::ui::HorizontalLayoutGroup>();
    layout->setSpacing(24);
    layout->setChildAlignment(TextAnchor::MiddleCenter);
    layout->setChildForceExpand(false);
    auto* group = list.add<UIAcquireLayoutGroup>();
    group->m_layoutGroup = layout;
    group->m_itemPrefabs = {UIAcquireLayoutGroup::kItemPath};
    w->m_layoutGroup = group;
    wf::finish(parts, w);
});

WM_TEMPLATE(UIAcquireLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIAcquireLayoutGroupItem").rect({0.5f, 0.5f}, {176, 200});
    auto* item = root.add<UIAcquireLayoutGroupItem>();
    Node content = root.child("Content").fullScreen();
    item->m_rtContent = content->transformAs<engine::ui::RectTransform>();
    item->m_cgContent = content.add<engine::ui::CanvasGroup>();
    wf::image(content.child("Cell").fullScreen(), Style::kCellSprite, Style::kPanelInset, true);
    item->m_imgIcon = wf::image(content.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -16}, {120, 120}),
                                "icon_item_gold", Style::kWhite);
    item->m_textCount = wf::text(content.child("Count").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-16, 52}),
                                 Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
    Node white = root.child("White").fullScreen();
    item->m_cgWhite = white.add<engine::ui::CanvasGroup>();
    wf::image(white, Style::kCellSprite, Style::kWhite, true)->setRaycastTarget(false);
});

WM_TEMPLATE(eWindow::NotEnoughItemWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UINotEnoughItemWindow").fullScreen();
    auto* w = root.add<UINotEnoughItemWindow>();
    wf::Parts parts = wf::titled(root, w, {1040, 600}, id(eString::Notice));
    const float textBottom = Style::kButtonHeight + 2 * Style::kPadding;
    const float textTop = Style::kTitleBarHeight + Style::kPadding;
    w->m_textDesc = wf::text(parts.panel.child("Desc").rect({0, 0}, {1, 1}, {0.5f, 0}, {0, textBottom},
                                                            {-2 * Style::kPadding - 32, -textBottom - textTop}),
                             Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    Node no = bottomButton(parts.panel, "NoButton", -176);
    wf::button(no, Style::kNeutral, id(eString::No))->onClick([r = engine::Ref<UINotEnoughItemWindow>(w)] {
        if (r) r->onClose();
    });
    w->m_objNoButton = no.entity();
    Node yes = bottomButton(parts.panel, "YesButton", 176);
    wf::button(yes, Style::kAction, id(eString::Shop))->onClick([r = engine::Ref<UINotEnoughItemWindow>(w)] {
        if (r) r->onClickYes();
    });
    w->m_objYesButton = yes.entity();
    wf::finish(parts, w);
});
