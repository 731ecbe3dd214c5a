// The altar window with its exchange list, the two level-up windows and
// their unlock notes.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/island/UIAltarWindow.h"
#include "game/ui/island/UIExchangeLayoutGroup.h"
#include "game/ui/island/UILevelUpWindows.h"
#include "game/ui/island/templates/IslandFrame.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;
namespace isf = IslandFrame;

namespace {
// The text and button builders take string ids as plain int, and a scoped enum does not convert by
// itself.
constexpr int id(eString s) { return static_cast<int>(s); }

// The celebration frame: a gold title ribbon, a glow behind the picture and
// a hint to tap once closing is allowed.
wf::Parts levelUpFrame(Node root, UIGameWindow* w) {
    // Only the panel and its ribbon are made here; the glow, the picture and the hint come from
    // levelUpBody. That must run afterwards, because its heading is laid over the ribbon: 96 high
    // and 16 down, it is centred in the ribbon's 128.
    wf::Options o;
    o.panelSize = {1120, 800};
    wf::Parts parts = wf::build(root, w, o);
    wf::image(parts.panel.child("Ribbon").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 128}), Style::kTitleBarSprite,
              Style::kGold, true);
    return parts;
}

// A template because the two level-up windows are separate classes that each have an m_animator.
// The component sits on root beside the window, while the entity it is given to pop is the panel
// alone.
template <class W>
UILevelUpAnimation* animation(Node root, W* w, const wf::Parts& parts) {
    auto* anim = root.add<UILevelUpAnimation>();
    anim->m_objPop = parts.panel.entity();
    w->m_animator = anim;
    return anim;
}
}  // namespace

WM_TEMPLATE(eWindow::AltarWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIAltarWindow").fullScreen();
    auto* w = root.add<UIAltarWindow>();
    wf::Parts parts = wf::titled(root, w, {1440, 840}, id(eString::Altar));
    wf::image(parts.content.child("Altar").rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 200}), "land_altar",
              Style::kWhite);
    // Starts at 232, which is the 200 wide altar picture plus a gap of 32. The exchange list gives
    // up the same 232 in height to begin 32 below the picture.
    wf::stringText(parts.content.child("Title").rect({0, 1}, {1, 1}, {0, 1}, {232, -40}, {-232, 72}),
                   id(eString::Exchange), Style::kTitleSize, Style::kInk, TextAnchor::MiddleLeft);
    // More rows than the panel holds: they scroll.
    Cells::Scroller rows =
        Cells::scroller(parts.content.child("ExchangeList").rect({0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -232}), false);
    // The layout group goes on the scroller's content node, the part that moves, and not on the
    // ExchangeList node around it.
    w->m_layoutGroup = Cells::list<UIExchangeLayoutGroup>(rows.content, 16, TextAnchor::UpperCenter);
    wf::finish(parts, w);
});

// Registered under the layout group's own kItemPath, so list and row share one key. The row is
// filled from edge to edge: the last stepper ends at 1080 + 88 = 1168, and the devote button
// begins at 1328 - 24 - 136 = 1168. Widening one part means taking the room from another.
WM_TEMPLATE(UIExchangeLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIExchangeLayoutGroupItem").rect({0.5f, 0.5f}, {1328, 168});
    auto* item = root.add<UIExchangeLayoutGroupItem>();
    wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    item->m_textName = isf::text(root.child("Name").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {232, 136}),
                                 Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);
    // What is taken, an arrow, what is given.
    Cells::itemTile(root.child("Need").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {272, 0}, {200, 136}), 80,
                    item->m_imgNeedItem, item->m_textNeedCount);
    wf::image(root.child("Arrow").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {488, 0}, {64, 64}), "ui_icon_arrow",
              Style::kWhite);
    Cells::itemTile(root.child("Want").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {568, 0}, {200, 136}), 80,
                    item->m_imgWantItem, item->m_textWantCount);

    // One reference serves all the handlers of the row. Each handler copies it and tests it before
    // use, so a callback does nothing once the reference is empty.
    engine::Ref<UIExchangeLayoutGroupItem> self(item);
    // The helper captures by reference, which is fine because it is called only while the template
    // is being built. The handlers inside outlive it, so they must capture self and press by
    // value.
    auto stepper = [&](const char* name, float x, const char* label, void (UIExchangeLayoutGroupItem::*press)()) {
        Node n = root.child(name).rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {88, 88});
        auto* button = isf::button(n, Style::kSea, 0, label);
        // The step is taken on press, not on click, and letting go calls onCancle whichever of the
        // four buttons was held. The two handlers belong together: a press without its release
        // would never be cancelled.
        button->onPress([self, press] {
            if (self) (self.get()->*press)();
        });
        button->onRelease([self] {
            if (self) self->onCancle();
        });
    };
    stepper("StepMinusButton", 792, "-10", &UIExchangeLayoutGroupItem::onStepMinus);
    stepper("MinusButton", 888, "-1", &UIExchangeLayoutGroupItem::onMinus);
    stepper("PlusButton", 984, "+1", &UIExchangeLayoutGroupItem::onPlus);
    stepper("StepPlusButton", 1080, "+10", &UIExchangeLayoutGroupItem::onStepPlus);

    Node devote = root.child("DevoteButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {136, 112});
    // Made without a label, as the icon and count below form its face. Within the 112 height the
    // icon takes 4 to 60 from the top and the count 64 to 108.
    isf::button(devote, Style::kAction, 0)->onClick([self] {
        if (self) self->onDevote();
    });
    wf::image(devote.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {56, 56}), "ui_icon_exchange",
              Style::kWhite)
        ->setRaycastTarget(false);
    item->m_textDevoteCount = isf::text(devote.child("Count").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 44}),
                                        Style::kSmallSize, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_uiMarker = isf::badge(devote);
});

namespace {
// The two level-up windows' body: the heading, the glowing icon, the line below, the unlock list and the hint.
struct LevelUpBody {
    // The pointers refer to nodes in the window's tree and own nothing. The struct lives only
    // until the template has copied what its window needs.
    engine::ui::Text* heading = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* desc = nullptr;
    UIUnlockLayoutGroup* unlocks = nullptr;
};
// headingName becomes the name of the heading's node, which differs between the two windows.
// Offsets are from the panel's top, so the ribbon's height is already counted in them.
LevelUpBody levelUpBody(const wf::Parts& parts, const char* headingName, const char* iconSprite) {
    LevelUpBody body;
    body.heading = isf::text(parts.panel.child(headingName).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-64, 96}),
                             Style::kTitleSize + 16, Style::kInk, TextAnchor::MiddleCenter);
    wf::image(parts.panel.child("Glow").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -136}, {240, 240}), "world_glow",
              Style::kGold);
    // Shares its centre with the glow, 256 below the top: 156 + 100 here and 136 + 120 there. Move
    // or resize both together. The glow is made first so that it stays behind.
    body.icon = wf::image(parts.panel.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -156}, {200, 200}),
                          iconSprite, Style::kWhite);
    body.desc = isf::text(parts.panel.child("Desc").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -376}, {-96, 64}),
                          Style::kBodySize, Style::kSeaDeep, TextAnchor::MiddleCenter);
    // Below the line above it, with room for a note's slide up.
    body.unlocks = Cells::list<UIUnlockLayoutGroup>(
        parts.panel.child("Unlocks").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 88}, {-96, 232}), 12, TextAnchor::UpperCenter);
    // Ends 16 + 56 = 72 above the bottom, and the unlock list starts at 88. That list reaches up
    // to 320, which is 480 below the top of the 800 high panel, 40 under the description. Its 232
    // hold three notes of 64 with 40 to spare for gaps; four would need 256.
    wf::stringText(parts.panel.child("Hint").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-96, 56}),
                   id(eString::TapToClose), Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleCenter);
    return body;
}

}  // namespace

WM_TEMPLATE(eWindow::AltarLevelUpWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIAltarLevelUpWindow").fullScreen();
    auto* w = root.add<UIAltarLevelUpWindow>();
    wf::Parts parts = levelUpFrame(root, w);
    // The picture is fixed for this window, so body.icon is not kept.
    LevelUpBody body = levelUpBody(parts, "Level", "land_altar");
    w->m_textLevel = body.heading;
    w->m_textLevelUp = body.desc;
    w->m_unlockLayoutGroup = body.unlocks;
    animation(root, w, parts);
    wf::finish(parts, w);
});

WM_TEMPLATE(eWindow::BuildingLevelUpWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIBuildingLevelUpWindow").fullScreen();
    auto* w = root.add<UIBuildingLevelUpWindow>();
    wf::Parts parts = levelUpFrame(root, w);
    LevelUpBody body = levelUpBody(parts, "Title", "");
    w->m_textTitle = body.heading;
    // Unlike the altar's window, this one keeps the icon, because the picture depends on the
    // building and is not named here.
    w->m_imgBuildingIcon = body.icon;
    w->m_textDesc = body.desc;
    w->m_unlockLayoutGroup = body.unlocks;
    animation(root, w, parts);
    wf::finish(parts, w);
});

// The note's visible parts hang under Content, which has its own CanvasGroup. Content can thus
// fade or move while root stays where the list has placed it.
WM_TEMPLATE(UIUnlockLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIUnlockLayoutGroupItem").rect({0.5f, 0.5f}, {928, 64});
    auto* item = root.add<UIUnlockLayoutGroupItem>();
    Node content = root.child("Content").fullScreen();
    item->m_cgContent = content.add<engine::ui::CanvasGroup>();
    wf::image(content, Style::kButtonSprite, Style::kSky, true);
    wf::image(content.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {48, 48}), "ui_icon_grade",
              Style::kWhite);
    item->m_textUnlock = isf::text(content.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {80, 0}, {-96, 0}),
                                   Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);
    // Made last so that it covers the icon and text as well as the plate. It has its own
    // CanvasGroup, but as a child of Content it also fades with the whole note.
    Node white = content.child("White").fullScreen();
    item->m_objWhite = white.add<engine::ui::CanvasGroup>();
    wf::image(white, Style::kButtonSprite, Style::kWhite, true)->setRaycastTarget(false);
});
