// The option window: the settings page (the switches, the cloud, link and
// more-game buttons, the version and the language grid) and the soundtrack
// page, switched by side tabs.
#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UITextFitter.h"
#include "game/ui/base/UITabs.h"
#include "game/ui/base/templates/TabBars.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/option/UIOptionWindow.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {

using wf::bindClick;

// A row: its label, then the On and Off halves; returns the two images.
std::pair<engine::ui::Image*, engine::ui::Image*> switchRow(Node parent, const char* name, int labelId, float y,
                                                            UIOptionWindow* w, void (UIOptionWindow::*on)(),
                                                            void (UIOptionWindow::*off)()) {
    // The parts fill the 560 width exactly: the label takes 0 to 248, On 256 to 400 and Off 416 to
    // 560, leaving gaps of 8 and 16. Widening one means moving the next.
    Node row = parent.child(name).rect({0, 1}, {0, 1}, {0, 1}, {0, y}, {560, 96});
    wf::stringText(row.child("Label").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {248, 0}), labelId, Style::kBodySize,
                   Style::kInk, TextAnchor::MiddleLeft);
    Node onNode = row.child("On").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {256, 0}, {144, 88});
    wf::button(onNode, Style::kSuccess, 42927);
    // The member pointer is copied into the lambda, as the parameter is gone by the time the
    // button is pressed.
    bindClick(onNode->getComponent<engine::ui::Button>(), w, [on](UIOptionWindow* x) { (x->*on)(); });
    Node offNode = row.child("Off").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {416, 0}, {144, 88});
    wf::button(offNode, Style::kNeutral, 42928);
    bindClick(offNode->getComponent<engine::ui::Button>(), w, [off](UIOptionWindow* x) { (x->*off)(); });
    // On first, then Off; the callers unpack the pair in that order, and swapping it would light
    // the wrong half.
    return {onNode->getComponent<engine::ui::Image>(), offNode->getComponent<engine::ui::Image>()};
}

Node actionButton(Node parent, const char* name, int labelId, engine::Color color, float x, float y,
                  UIOptionWindow* w, void (UIOptionWindow::*fn)()) {
    Node b = parent.child(name).rect({0, 1}, {0, 1}, {0, 1}, {x, y}, {272, 96});
    // The button is built before its label is looked up below, since the "Label" child comes from
    // wf::button.
    bindClick(wf::button(b, color, labelId), w, [fn](UIOptionWindow* x) { (x->*fn)(); });
    // Some languages' single long word ("Конфиденциальность") is wider than the button: the label keeps
    // clear of the button's rounded ends and shrinks to fit.
    engine::Entity* label = b.entity()->find("Label");
    // Stretched over the button and then made 40 narrower and 8 lower: a 272 by 96 button leaves
    // the text 232 by 88, centred, with 20 free at each side.
    engine::ui::RectTransform::of(label)->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -8});
    label->addComponent<UITextFitter>();
    return b;
}

}  // namespace

// One language cell. Its 232 by 72 size equals the cell size of the grid that holds it.
WM_TEMPLATE(UILanguageLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UILanguageLayoutGroupItem").rect({0.5f, 0.5f}, {232, 72});
    auto* item = root.add<UILanguageLayoutGroupItem>();
    item->m_imgSelectBg = wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    // The item's highlight colours replace the white defaults; the unselected one matches the
    // colour the background starts with.
    item->m_selecteColor = Style::kSky;
    item->m_unselecteColor = Style::kPanelInset;
    item->m_textLanguage = wf::text(root.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0}),
                                    Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter);
    // The button sits on the root, so the whole cell takes the click and not just the text.
    bindClick(root.add<engine::ui::Button>(), item, [](UILanguageLayoutGroupItem* i) { i->onClick(); });
});

// One soundtrack title: an icon and a name on a plain background, with no button.
WM_TEMPLATE(UIMusicLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIMusicLayoutGroupItem").rect({0.5f, 0.5f}, {1160, 80});
    auto* item = root.add<UIMusicLayoutGroupItem>();
    item->m_imgSelectBg = wf::image(root, Style::kCellSprite, Style::kPanelInset, true);
    item->m_selecteColor = Style::kSky;
    item->m_unselecteColor = Style::kPanelInset;
    wf::image(root.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {56, 56}), "ui_icon_music",
              Style::kWhite);
    // The icon ends at 24 + 56 = 80 and the name starts at 104. Being 128 narrower than the 1160
    // row, the name is 1032 wide and ends at 1136, 24 short of the right edge.
    item->m_textName = wf::text(root.child("Name").rect({0, 0}, {1, 1}, {0, 0.5f}, {104, 0}, {-128, 0}),
                                Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
});

WM_TEMPLATE(UIOptionWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIOptionWindow").fullScreen();
    auto* w = root.add<UIOptionWindow>();
    wf::Parts parts = wf::titled(root, w, {1760, 960}, 42915);
    // The lit half of a switch in its own colour, the other half faded.
    w->m_soundActiveColor = Style::kSuccess;
    // Keeps the neutral colour's red, green and blue and replaces only its alpha, so the unlit
    // half looks faded.
    w->m_soundDeactiveColor = {Style::kNeutral.r, Style::kNeutral.g, Style::kNeutral.b, 0.5f};
    // The tabs are as wide as the longest single-word tab name needs ("Einstellungen").
    const TabBars::Named named = TabBars::named(parts.panel, 312);
    w->m_uiOptionTab = named.bar;
    Node tabs = named.root;
    // Both pages start here and are pageLeft + 40 narrower than their parent, which leaves 40 free
    // at the right. Lifted by 24 and 112 shorter, they leave 88 free at the top for any width of
    // tab bar.
    const float pageLeft = named.pageLeft;

    // The settings page.
    Node settings = tabs.child("SettingPage").rect({0, 0}, {1, 1}, {0, 0}, {pageLeft, 24}, {-pageLeft - 40, -112});
    settings.add<engine::ui::CanvasGroup>();
    w->m_uiOptionSettingPanel = settings.add<UIOptionSettingPanel>();
    Node sound = settings.child("SoundPanel").rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {560, 320});
    w->m_rectSoundPanel = engine::ui::RectTransform::of(sound.entity());
    // switchRow returns raw pointers; they are turned into a pair of Refs first, so that tie
    // assigns Refs to the window's fields.
    std::tie(w->m_imgBgmOn, w->m_imgBgmOff) =
        std::pair<engine::Ref<engine::ui::Image>, engine::Ref<engine::ui::Image>>(
            switchRow(sound, "Bgm", 42918, 0, w, &UIOptionWindow::onBgmOn, &UIOptionWindow::onBgmOff));
    // One row height of 96 plus a gap of 16 below the music row.
    std::tie(w->m_imgSEOn, w->m_imgSEOff) = std::pair<engine::Ref<engine::ui::Image>, engine::Ref<engine::ui::Image>>(
        switchRow(sound, "SE", 42919, -112, w, &UIOptionWindow::onSEOn, &UIOptionWindow::onSEOff));
    // Vibration gets a panel of its own, with the row at 0 inside it, so that switching off this
    // one entity hides the label and both halves together.
    Node vibe = sound.child("VibrationPanel").rect({0, 1}, {0, 1}, {0, 1}, {0, -224}, {560, 96});
    std::tie(w->m_imgVibeOn, w->m_imgVibeOff) =
        std::pair<engine::Ref<engine::ui::Image>, engine::Ref<engine::ui::Image>>(
            switchRow(vibe, "Vibe", 42920, 0, w, &UIOptionWindow::onVibeOn, &UIOptionWindow::onVibeOff));
    w->m_objVibrationPanel = vibe.entity();
    // The first button row starts at -256, below the two sound rows that end at -208 but within
    // the vibration panel's -224 to -320. It relies on that panel being hidden, as initialize
    // does; showing it again means moving the buttons down. Columns are 272 + 16 = 288 apart and
    // rows 120 apart.
    actionButton(settings, "SaveButton", 42922, Style::kSea, 0, -256, w, &UIOptionWindow::onSave);
    actionButton(settings, "LoadButton", 42923, Style::kSea, 288, -256, w, &UIOptionWindow::onLoad);
    actionButton(settings, "PrivacyButton", 42924, Style::kNeutral, 0, -376, w, &UIOptionWindow::onPrivacy);
    actionButton(settings, "FaceBookButton", 42925, Style::kNeutral, 288, -376, w, &UIOptionWindow::onFaceBookLikeIt);
    // The entity is kept because initialize switches this button on by it.
    w->m_objMoreGameButton =
        actionButton(settings, "MoreGameButton", 42926, Style::kAction, 0, -496, w, &UIOptionWindow::onMoreGame)
            .entity();
    w->m_textVersion = wf::text(settings.child("Version").rect({0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 48}),
                                Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    Node debug = settings.child("DebugMode").rect({0, 0}, {0, 0}, {0, 0}, {416, 0}, {344, 48});
    wf::stringText(debug, 42929, Style::kSmallSize, Style::kShort, TextAnchor::MiddleLeft);
    w->m_objDebugMode = debug.entity();
    // Hidden from the start; initialize shows it only when debug mode is on.
    debug.active(false);
    // The languages, in three columns at the right.
    wf::stringText(settings.child("LanguageTitle").rect({1, 1}, {1, 1}, {1, 1}, {0, 0}, {728, 56}), 42921,
                   Style::kBodySize, Style::kSeaDeep, TextAnchor::MiddleLeft);
    Node languages = settings.child("Languages").rect({1, 1}, {1, 1}, {1, 1}, {0, -72}, {728, 560});
    // Three cells and two gaps make 3 * 232 + 2 * 16 = 728, the width of the area. Seven rows need
    // 7 * 72 + 6 * 8 = 552 of the 560 height, so 21 languages fit; more would need smaller cells
    // or another column.
    auto* grid = languages.add<engine::ui::GridLayoutGroup>();
    grid->setCellSize({232, 72});
    grid->setSpacing({16, 8});
    grid->setConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto* languageList = languages.add<UILanguageLayoutGroup>();
    // The group needs both its layout and its item path before the window's initialize calls
    // addItems, which reloads the list.
    languageList->m_layoutGroup = grid;
    languageList->m_itemPrefabs = {UILanguageLayoutGroup::kItemPath};
    w->m_uiLanguageLayoutGroup = languageList;

    // The soundtrack page.
    Node music = tabs.child("MusicPage").rect({0, 0}, {1, 1}, {0, 0}, {pageLeft, 24}, {-pageLeft - 40, -112});
    music.add<engine::ui::CanvasGroup>();
    music.add<UIOptionMusicPanel>();
    // As wide as the page and 680 high. Titles are 80 high with 12 between them, so seven take 7 *
    // 80 + 6 * 12 = 632, while an eighth would reach 724.
    Node list = music.child("List").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 680});
    auto* layout = list.add<engine::ui::VerticalLayoutGroup>();
    layout->setSpacing(12);
    layout->setChildAlignment(TextAnchor::UpperCenter);
    auto* musicList = list.add<UIMusicLayoutGroup>();
    musicList->m_layoutGroup = layout;
    musicList->m_itemPrefabs = {UIMusicLayoutGroup::kItemPath};
    w->m_uiMusicLayoutGroup = musicList;

    // Ties a tab's object name, title id and icon to the page it shows.
    struct TabDef {
        const char* name;
        int titleId;
        const char* icon;
        Node page;
    };
    // The position here is the tab's index, so the settings page has to stay first for setTab(0)
    // to open it.
    const TabDef defs[] = {{"SettingTab", 42916, "ui_icon_settings", settings}, {"MusicTab", 42917, "ui_icon_music", music}};
    // The bound is written out; a third entry in defs needs it raised as well.
    for (int i = 0; i < 2; ++i) TabBars::namedItem(named, defs[i].name, i, defs[i].titleId, defs[i].icon, defs[i].page);
    wf::finish(parts, w);
});
