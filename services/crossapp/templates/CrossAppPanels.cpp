// The cross-promotion panels and their list cell, in the game's style: the
// featured app on an inset panel, the further apps as cells of one size.
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "services/crossapp/UIControllers.h"

namespace {
using engine::Vector2;
using engine::ui::TextAnchor;

// The grid in buildPanel and the cell template's root both take their size from these two, so a
// change here keeps the list and its cells in step. The cell's icon size and the marks' offsets
// are fixed lengths and do not scale with them.
constexpr float kCellWidth = 232;
constexpr float kCellHeight = 288;
constexpr float kMainIcon = 256;
constexpr float kMark = 56;

// Adds a badge centred at the offset from one anchor point of the cell, and returns its entity so
// that the cell's field can hold it. The image takes no raycasts, so a tap on a badge still
// reaches the cell's button.
engine::Entity* mark(engine::Node cell, const char* name, const char* sprite, Vector2 anchor, Vector2 offset) {
    engine::Node n = cell.child(name).rect(anchor, anchor, {0.5f, 0.5f}, offset, {kMark, kMark});
    WindowFrame::image(n, sprite, Style::kWhite)->setRaycastTarget(false);
    return n.entity();
}

// Builds either panel under a root that carries C, and fills in the fields C has from
// UIController. Anchors are fractions of the parent: in portrait the featured app takes the top 40
// percent, 512 of 1280 high, and in landscape the left 36 percent, about 518 of 1440 wide. The
// list takes the rest, and kGrid is taken off each part to leave a gap.
template <class C>
void buildPanel(engine::TemplateBuilder& b, const char* name, Vector2 size, bool portrait) {
    engine::Node root = b.root(name).rect({0.5f, 0.5f}, size);
    auto* c = root.add<C>();

    // The featured app: one button over its icon, title and description.
    engine::Node main = portrait
                            ? root.child("MainRoot").rect({0, 0.6f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -Style::kGrid})
                            : root.child("MainRoot").rect({0, 0}, {0.36f, 1}, {0.5f, 0.5f}, {0, 0}, {-Style::kGrid, 0});
    WindowFrame::image(main, Style::kCellSprite, Style::kPanelInset, true);
    c->mainRoot = main.entity();
    // The button fills the whole featured area with a clear image as its hit surface. The icon,
    // added after it, has raycasts turned off so that it does not block clicks.
    engine::Node btn = main.child("MainButton").fullScreen();
    WindowFrame::image(btn, Style::kBlockSprite, Style::kClear);
    c->mainBtn = btn.add<engine::ui::Button>();
    // Keeps the fixed 256-unit icon above the title band. In portrait, before the kGrid gap, its
    // centre is at 0.62 * 512 = 317 and its lower edge at 189, over a title that ends at 0.34 *
    // 512 = 174.
    const float iconY = portrait ? 0.62f : 0.66f;
    engine::Node icon = main.child("MainIcon").rect({0.5f, iconY}, {kMainIcon, kMainIcon});
    c->mainIcon = WindowFrame::image(icon, "CrossApp/icon_placeholder", engine::Color{0, 0, 0, 1});
    c->mainIcon->setRaycastTarget(false);
    engine::Node title = main.child("MainTitle")
                             .rect({0, portrait ? 0.22f : 0.30f}, {1, portrait ? 0.34f : 0.40f}, {0.5f, 0.5f}, {0, 0},
                                   {-2 * Style::kPadding, 0});
    c->mainTitle = WindowFrame::text(title, Style::kTitleSize, Style::kInk, TextAnchor::MiddleCenter);
    // This band ends where the title's begins, at 0.22 or 0.30, and its text is aligned to the
    // top, so a short description stays close under the title.
    engine::Node desc =
        main.child("MainDesc")
            .rect({0, 0.04f}, {1, portrait ? 0.22f : 0.30f}, {0.5f, 0.5f}, {0, 0}, {-2 * Style::kPadding, 0});
    c->mainDesc = WindowFrame::text(desc, Style::kSmallSize, Style::kInkSoft, TextAnchor::UpperCenter);

    // The further apps.
    engine::Node normal =
        portrait ? root.child("NormalRoot").rect({0, 0}, {1, 0.6f}, {0.5f, 0.5f}, {0, 0}, {0, -Style::kGrid})
                 : root.child("NormalRoot").rect({0.36f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-Style::kGrid, 0});
    WindowFrame::image(normal, Style::kCellSprite, Style::kPanelInset, true);
    c->normalRoot = normal.entity();
    // Left empty here: the grid places whatever cells are later put under listParent.
    engine::Node list = normal.child("ListParent").fullScreen();
    auto* grid = list.add<engine::ui::GridLayoutGroup>();
    grid->setCellSize({kCellWidth, kCellHeight});
    grid->setSpacing({3 * Style::kGrid, 3 * Style::kGrid});
    grid->setPadding({Style::kPadding, Style::kPadding, Style::kPadding, Style::kPadding});
    c->listParent = list.entity();

    // Built last and over the full panel so that it covers both the featured app and the list. It
    // starts inactive, and noNetwork keeps the entity so it can be switched on.
    engine::Node none = root.child("NoNetwork").fullScreen();
    WindowFrame::image(none, Style::kCellSprite, Style::kPanelInset, true);
    engine::Node sign = none.child("Icon").rect({0.5f, 0.5f}, {kMainIcon, kMainIcon});
    WindowFrame::image(sign, "CrossApp/no_network", Style::kWhite)->setRaycastTarget(false);
    none.active(false);
    c->noNetwork = none.entity();
}
}  // namespace

// The name must stay equal to UIController::kCellTemplate, the default of appDataTemplate. The
// button sits on the root, so the whole cell is clickable.
WM_TEMPLATE("CrossApp/UINormalData", [](engine::TemplateBuilder& b) {
    engine::Node root = b.root("UINormalData").rect({0.5f, 0.5f}, {kCellWidth, kCellHeight});
    WindowFrame::image(root, Style::kCellSprite, Style::kWhite, true);
    auto* cell = root.add<CrossApp::UINormalData>();
    cell->clickBtn = root.add<engine::ui::Button>();
    // Centred at 0.62 * 288 = 179, the icon spans about 99 to 259 in height, which leaves the
    // lower 28 percent, about 81 units, to the title.
    engine::Node icon = root.child("Icon").rect({0.5f, 0.62f}, {160, 160});
    cell->Icon = WindowFrame::image(icon, "CrossApp/icon_placeholder", Style::kWhite);
    cell->Icon->setRaycastTarget(false);
    engine::Node title =
        root.child("Title").rect({0, 0}, {1, 0.28f}, {0.5f, 0.5f}, {0, Style::kGrid}, {-2 * Style::kGrid, 0});
    cell->title = WindowFrame::text(title, Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
    // Half of kMark plus 4 puts the centre 32 units in from both edges, leaving a 4-unit margin.
    // Download and Installed share the top right corner, so showing both would stack them;
    // NewUpdate has the top left and can appear beside either. The badges overlap the icon's upper
    // corners and are added after it to lie on top.
    cell->download = mark(root, "Download", "CrossApp/mark_download", {1, 1}, {-kMark / 2 - 4, -kMark / 2 - 4});
    cell->installed = mark(root, "Installed", "CrossApp/mark_installed", {1, 1}, {-kMark / 2 - 4, -kMark / 2 - 4});
    cell->newUpdate = mark(root, "NewUpdate", "CrossApp/mark_new", {0, 1}, {kMark / 2 + 4, -kMark / 2 - 4});
});

WM_TEMPLATE("CrossApp/UILandScapeController", [](engine::TemplateBuilder& b) {
    buildPanel<CrossApp::UI::UILandScapeController>(b, "UILandScapeController", {1440, 720}, false);
});

WM_TEMPLATE("CrossApp/UIPortraitController", [](engine::TemplateBuilder& b) {
    buildPanel<CrossApp::UI::UIPortraitController>(b, "UIPortraitController", {720, 1280}, true);
});
