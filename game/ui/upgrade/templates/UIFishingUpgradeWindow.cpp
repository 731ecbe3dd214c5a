// The fishing upgrade window: three gear cards side by side.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/base/templates/Cells.h"
#include "game/ui/island/templates/IslandFrame.h"
#include "game/ui/upgrade/UIUpgradeLayoutGroup.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;
namespace isf = IslandFrame;

namespace {
// The text helpers take string keys as plain integers, so the enum is cast once here.
constexpr int id(eString s) { return static_cast<int>(s); }
// The button area, lock panel and tip bubble take their widths from this, so a change here moves
// them too. Three cards need 3 * 448 = 1344 of the 1520 given to the window, which leaves 176 for
// gaps and margins.
constexpr engine::Vector2 kCard{448, 640};
}  // namespace

WM_TEMPLATE(eWindow::FishingUpgradeWindow, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIFishingUpgradeWindow").fullScreen();
    auto* w = root.add<UIFishingUpgradeWindow>();
    wf::Parts parts = wf::titled(root, w, {1520, 840}, id(eString::Upgrade));
    w->m_uiUpgradeLayoutGroup = Cells::list<UIUpgradeLayoutGroup, engine::ui::HorizontalLayoutGroup>(
        parts.content.child("GearList").fullScreen(), 32, TextAnchor::MiddleCenter);
    wf::finish(parts, w);
});

// Registered under the same constant that the list class publishes as its item path, so the two
// cannot drift apart. The builder creates the card's nodes and stores in the item the references
// its methods work through.
WM_TEMPLATE(UIUpgradeLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UIUpgradeLayoutGroupItem").rect({0.5f, 0.5f}, kCard);
    auto* item = root.add<UIUpgradeLayoutGroupItem>();
    item->m_bg = wf::image(root, Style::kCellSprite, Style::kWhite, true);
    // Replaces the white default of the header. The image itself starts with kWhite, so this
    // colour and the lock colour below are only stored here, not shown.
    item->m_colorDefaultBg = Style::kPanelInset;
    item->m_colorLockBg = {0.78f, 0.82f, 0.86f, 1};
    // The click handlers run long after this builder has returned, so each captures its own copy
    // of this reference and tests it before the call.
    engine::Ref<UIUpgradeLayoutGroupItem> self(item);
    item->m_textName = isf::text(root.child("Name").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-120, 72}),
                                 Style::kTitleSize, Style::kInk, TextAnchor::MiddleCenter);
    Node tip = root.child("TipButton").rect({1, 1}, {1, 1}, {1, 1}, {-12, -12}, {72, 72});
    wf::image(tip, Style::kButtonSprite, Style::kSea, true);
    // The icon lies over the button's sprite and takes no pointer hits, which leaves them to the
    // button.
    wf::image(tip.child("Icon").rect({0.5f, 0.5f}, {48, 48}), "ui_icon_info", Style::kWhite)->setRaycastTarget(false);
    tip.add<engine::ui::Button>()->onClick([self] {
        if (self) self->onTip();
    });
    item->m_imgIcon =
        wf::image(root.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -96}, {176, 176}), "", Style::kWhite);
    item->m_imgIcon->setRaycastTarget(false);
    // The middle of the card is stacked by offsets from its top: icon 96 to 272, level 280 to 336,
    // value 344 to 416. Each gap is 8, so a taller row means moving those below it.
    item->m_textLevel = isf::text(root.child("Level").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-32, 56}),
                                  Style::kBodySize, Style::kSeaDeep, TextAnchor::MiddleCenter);
    Node value = root.child("Value").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -344}, {-48, 72});
    wf::image(value, Style::kCellSprite, Style::kWhite, true);
    // The value box is 448 - 48 = 400 wide. The name fills 16 to 200 and the number 200 to 384, so
    // the two meet in the middle without overlapping.
    item->m_textValueName = isf::text(value.child("Name").rect({0, 0}, {0.5f, 1}, {0, 0.5f}, {16, 0}, {-16, 0}),
                                      Style::kSmallSize, Style::kInkSoft, TextAnchor::MiddleLeft);
    item->m_textValue = isf::text(value.child("Value").rect({0.5f, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {-16, 0}),
                                  Style::kBodySize, Style::kInk, TextAnchor::MiddleRight);

    // The area is 384 by 120 and holds three faces that each fill it: upgrade, max and advert. The
    // template chooses none of them; their entities are stored so that each can be switched on its
    // own.
    Node buttonArea = root.child("ButtonArea").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 32}, {kCard.x - 64, 120});
    // This button sits on the area itself, not on the upgrade face, so hiding that face leaves the
    // button in place. The advert button below is on its own face and goes with it.
    item->m_btnUpgrade = isf::button(buttonArea, Style::kAction, 0);
    item->m_btnUpgrade->onClick([self] {
        if (self) self->onUpgrade();
    });
    Node normal = buttonArea.child("UpgradeContent").fullScreen();
    wf::stringText(normal.child("Label").rect({0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0}), id(eString::Upgrade),
                   Style::kSmallSize + 2, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_textUpgradePrice =
        isf::priceLabel(normal.child("Price").rect({0.5f, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 0}),
                        "icon_item_gold");
    item->m_textUpgradePrice->setColor(Style::kWhite);
    item->m_textUpgradePrice->setFontSize(Style::kSmallSize);
    item->m_objUpgradeButtonContent = normal.entity();
    Node max = buttonArea.child("MaxContent").fullScreen();
    // The max face takes no pointer hits of its own, so it does not block the area's button.
    Cells::labelFace(max, Style::kNeutral, id(eString::Max), Style::kTitleSize)->setRaycastTarget(false);
    item->m_objUpgradeMaxButtonContent = max.entity();
    Node ads = buttonArea.child("AdsContent").fullScreen();
    item->m_btnAdsUpgrade = isf::button(ads, Style::kSea, 0);
    item->m_btnAdsUpgrade->onClick([self] {
        if (self) self->onAdsUpgrade();
    });
    wf::image(ads.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64}), "ui_icon_ads", Style::kWhite)
        ->setRaycastTarget(false);
    // The icon ends at 24 + 64 = 88, so the text starts at 96. Its width is 384 - 112 = 272, which
    // leaves 16 at the right edge.
    wf::stringText(ads.child("Text").rect({0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-112, 0}), id(eString::WatchAd),
                   Style::kSmallSize + 2, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_objUgradeAdsButtonContent = ads.entity();
    // A little larger than the button it covers, whose rounder corners would show.
    Node lock = root.child("LockPanel").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 28}, {kCard.x - 56, 128});
    // The panel is 392 by 128 and starts 28 above the card's bottom, against 384 by 120 at 32 for
    // the button, so it reaches 4 units past it on each side.
    item->m_textLock = Cells::lockNote(lock, {56, 88});
    item->m_objLockPanel = lock.entity();
    Node effect = root.child("UpgradeEffect").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -72}, {240, 240});
    wf::image(effect, "world_glow", Style::kGold)->setRaycastTarget(false);
    item->m_objUpgradeEffect = effect.entity();
    // Spans 96 to 296 below the card's top, over the icon and the level. It is created after them
    // so that it draws above them.
    Node bubble = root.child("TipBubble").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -96}, {kCard.x - 48, 200});
    wf::image(bubble, Style::kToastSprite, Style::kToast, true)->setRaycastTarget(false);
    item->m_textTipDesc = isf::text(bubble.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, -24}),
                                    Style::kSmallSize, Style::kWhite, TextAnchor::MiddleCenter);
    item->m_objTipBubble = bubble.entity();
    // Anchored at the top left, the corner opposite the tip button.
    item->m_uiMarker = isf::badge(root, {0, 1});
});
