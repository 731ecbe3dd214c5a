// The farm window (animal rows beside the side tabs) and the work-reduction window.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/island/UIFarmWindow.h"
#include "game/ui/island/templates/IslandFrame.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;
namespace isf = IslandFrame;

namespace {
// Casts a string key for the builders, which take it as int.
constexpr int id(eString s) { return static_cast<int>(s); }
// Four rows take 4 * 152 = 608 of the page's height before the gaps between them.
constexpr float kRowHeight = 152;  // the table's four slots fit the page
// The work, get, skip and wait faces of a row all use this size and the same place, 24 from the
// right edge. They cover one another, so the row must show one at a time.
constexpr engine::Vector2 kFace{400, 112};

// A button face on the right of a row: an item icon, a count and a label.
engine::Entity* productButton(Node row, const char* name, engine::Color color, int labelId,
                              engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& count,
                              std::function<void()> onClick) {
    // The icon and count go back through the reference parameters straight into the row's fields,
    // and the return value is the whole face, for switching it on and off. In the 400 width the
    // icon takes 16 to 88, the count 92 to 164 and the label 168 to 384, so a wider count would
    // run into the label.
    Node face = row.child(name).rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, kFace);
    // The string id is 0 because the label is made separately below, beside the icon and count.
    // onClick is moved from and must not be used after this.
    isf::button(face, color, 0)->onClick(std::move(onClick));
    icon = wf::image(face.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {72, 72}), "", Style::kWhite);
    icon->setRaycastTarget(false);
    count = isf::text(face.child("Count").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {92, 0}, {72, 64}), Style::kBodySize,
                      Style::kWhite, TextAnchor::MiddleLeft);
    wf::stringText(face.child("Label").rect({0, 0}, {1, 1}, {0, 0.5f}, {168, 0}, {-184, -8}), labelId,
                   Style::kSmallSize + 2, Style::kWhite, TextAnchor::MiddleCenter)
        ->setWrap(true);
    return face.entity();
}
}  // namespace

WM_TEMPLATE(UIFarmWindow::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFarmWindow").fullScreen();
    auto* w = root.add<UIFarmWindow>();
    // The order here fixes the page numbers used below: pages[0] is the animal list and pages[1]
    // the upgrade page. Moving a tab means moving its page index too.
    const std::vector<isf::Tab> tabs = {{static_cast<int>(eFarmTab::Animal), id(eString::Animal), "icon_animal_hen"},
                                        {static_cast<int>(eFarmTab::Upgrade), id(eString::Upgrade), "ui_icon_upgrade"}};
    // The enum travels through Tab::id as an int and is cast back for each item. The lambda runs
    // after the frame is built, so p.topWidget already has its final value, which can be null.
    auto parts = isf::buildingWindow<UIFarmTabItem>(root, w, id(eString::Farm), tabs, true,
                                                    [](UIFarmTabItem& item, const isf::Tab& tab, auto& p) {
                                                        item.m_farmTab = static_cast<eFarmTab>(tab.id);
                                                        item.m_uiTopWidget = p.topWidget;
                                                    });
    w->m_uiFarmTab = parts.tab;
    // The list gets a child node of its own, so its layout group does not share a node with the
    // page's CanvasGroup.
    w->m_uiAnimalLayoutGroup =
        Cells::list<UIAnimalLayoutGroup>(parts.pages[0].child("AnimalList").fullScreen(), 16, TextAnchor::UpperCenter);
    w->m_uiBuildingUpgradePanel = isf::upgradePage(parts.pages[1]);
    wf::finish(parts.frame, w);
});

// Makes the parts for all of a row's states at once and keeps a pointer to each, so a change of
// state needs no rebuilding. Nothing is switched off here: the item has to choose what is visible.
WM_TEMPLATE(UIAnimalLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIAnimalLayoutGroupItem").rect({0.5f, 0.5f}, {1440, kRowHeight});
    auto* item = root.add<UIAnimalLayoutGroupItem>();
    Node bg = root.child("DefaultBg").fullScreen();
    wf::image(bg, Style::kCellSprite, Style::kPanelInset, true);
    item->m_objDefaultBg = bg.entity();
    // Fills the same space as DefaultBg and lies over it, so it hides the default plate when both
    // are active.
    Node lockBg = root.child("LockBg").fullScreen();
    wf::image(lockBg, Style::kCellSprite, Style::kNeutral, true);
    item->m_objLockBg = lockBg.entity();
    item->m_imgAnimalIcon =
        wf::image(root.child("Animal").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {128, 128}), "", Style::kWhite);
    item->m_imgAnimalIcon->setRaycastTarget(false);
    // The name's pivot is its bottom edge, 8 above the row's middle, and the work time's is its
    // top edge, 8 below. The pair keeps a gap of 16 around the middle. Both end at 216 + 560 =
    // 776, clear of the lock panel, which begins at 1440 - 24 - 560 = 856.
    item->m_textName = isf::text(root.child("Name").rect({0, 0.5f}, {0, 0.5f}, {0, 0}, {216, 8}, {560, 64}),
                                 Style::kTitleSize - 4, Style::kInk, TextAnchor::MiddleLeft);
    item->m_textWorkTime = isf::text(root.child("WorkTime").rect({0, 0.5f}, {0, 0.5f}, {0, 1}, {216, -8}, {560, 48}),
                                     Style::kSmallSize, Style::kSeaDeep, TextAnchor::MiddleLeft);
    engine::Ref<UIAnimalLayoutGroupItem> self(item);
    item->m_btnWorkButton = productButton(root, "WorkButton", Style::kAction, id(eString::Start),
                                          item->m_imgWorkItemIcon, item->m_textWorkCount, [self] {
                                              if (self) self->onStartWork();
                                          });
    item->m_btnGetButton = productButton(root, "GetButton", Style::kSuccess, id(eString::Get), item->m_imgGetItemIcon,
                                         item->m_textGetCount, [self] {
                                             if (self) self->onGet();
                                         });
    Node skip = root.child("AdsSkipButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, kFace);
    isf::button(skip, Style::kSea, 0)->onClick([self] {
        if (self) self->onAdsSkip();
    });
    Node adsIcon = skip.child("AdsIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64});
    wf::image(adsIcon, "ui_icon_ads", Style::kWhite)->setRaycastTarget(false);
    item->m_objAdsIcon = adsIcon.entity();
    // Holds both text lines so that they can be moved or resized as one through m_rectAdsTexts. As
    // placed, it starts at 96, past the icon's end at 80, and stops 16 before the right edge.
    Node texts = skip.child("Texts").rect({0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-112, -8});
    item->m_rectAdsTexts = engine::ui::RectTransform::of(texts.entity());
    // With a size of zero the anchors alone set the box: the time fills the upper half of Texts
    // and the label below it the lower half.
    item->m_textAdsRemainTime = isf::text(texts.child("Time").rect({0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                                          Style::kBodySize, Style::kGold, TextAnchor::MiddleCenter);
    wf::stringText(texts.child("Label").rect({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}), id(eString::Skip),
                   Style::kSmallSize - 2, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_btnAdsSkipButton = skip.entity();
    // A plain image with no button, so the countdown has the look of a face but no tap action.
    Node wait = root.child("WaitPanel").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, kFace);
    wf::image(wait, Style::kButtonSprite, Style::kSeaDeep, true);
    item->m_textRemainTime =
        isf::text(wait.child("Time").fullScreen(), Style::kTitleSize, Style::kGold, TextAnchor::MiddleCenter);
    item->m_objWaitPanel = wait.entity();
    Node lock = root.child("LockPanel").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {560, 96});
    item->m_textLevelCondition = Cells::lockNote(lock, {56, 88});
    item->m_objLockPanel = lock.entity();
    // Hung on the row itself and not on one of the faces, so it does not vanish when a face is
    // switched off.
    item->m_uiMarker = isf::badge(root);
});

WM_TEMPLATE(eWindow::WorkReductionWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIWorkReductionWindow").fullScreen();
    auto* w = root.add<UIWorkReductionWindow>();
    wf::Parts parts = wf::titled(root, w, {960, 560}, id(eString::Skip));
    // Lies on the same middle line as the time: 200 + 40 and 186 + 54 are both 240 below the
    // panel's top. The offsets count from the panel, not from parts.content, so they include the
    // title bar.
    wf::image(parts.panel.child("Clock").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-260, -200}, {80, 80}),
              "ui_icon_clock", Style::kWhite);
    w->m_textRemainTime = isf::text(parts.panel.child("Remain").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -186}, {800, 108}),
                                    Style::kTitleSize + 24, Style::kSeaDeep, TextAnchor::MiddleCenter);
    Node button = parts.panel.child("AdsButton").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Style::kPadding},
                                                      {Style::kButtonWidth + 160, Style::kButtonHeight});
    isf::button(button, Style::kSea, 0)->onClick([r = engine::Ref<UIWorkReductionWindow>(w)] {
        if (r) r->onAdsReduction();
    });
    // The tag goes on the button's entity, the one that takes the tap, and not on the icon or text
    // inside it.
    TutorialTagListener::add(button.entity(), "ClickWorkReduction");
    Node icon = button.child("AdsIcon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {72, 72});
    wf::image(icon, "ui_icon_ads", Style::kWhite)->setRaycastTarget(false);
    w->m_objAdsIcon = icon.entity();
    // Shifted 40 right of the button's centre to balance the icon, which takes up 24 to 96 on the
    // left.
    w->m_textReduction = isf::text(button.child("Text").rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {300, 88}),
                                   Style::kBodySize, Style::kWhite, TextAnchor::MiddleCenter);
    wf::finish(parts, w);
});
