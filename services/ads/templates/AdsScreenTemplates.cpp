// The simulated advert network's screens: the placeholder advert and the
// consent dialog, each on a canvas above every window and the loading screens.
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "services/ads/UIAdsScreen.h"

namespace {

using engine::Node;
using engine::ui::TextAnchor;

// Shared by both screens through canvasRoot(), so they sit on the same layer.
constexpr int kAdsSortingOrder = 3000;

// Gives each screen its own canvas, with a scaler set to the design resolution, so the sizes below
// are in design units and not in device pixels.
Node canvasRoot(engine::TemplateBuilder& b, const char* name) {
    Node root = b.root(name).fullScreen();
    root.add<engine::ui::Canvas>()->setSortingOrder(kAdsSortingOrder);
    root.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    return root;
}

}  // namespace

WM_TEMPLATE(UIAdsScreen::kTemplatePath, [](engine::TemplateBuilder& b) {
    Node root = canvasRoot(b, "UIAdsScreen");
    // Added before the children are built, because the nodes that change during the countdown are
    // stored in its fields further down.
    auto* screen = root.add<UIAdsScreen>();
    // The backdrop takes every pointer: the game is not reachable behind an advert.
    WindowFrame::image(root.child("Backdrop").fullScreen(), "ads_backdrop", Style::kWhite);

    // The card is decoration, centred on the screen. Its pictures switch off their raycast target,
    // which leaves the pointer to the backdrop behind them.
    Node card = root.child("Card").rect({0.5f, 0.5f}, {1280, 720});
    WindowFrame::image(card, "ads_card", Style::kPanel, true)->setRaycastTarget(false);
    // Anchored to the card's top left corner; y grows upwards, so the negative padding moves the
    // badge down into the card.
    Node badge = card.child("Badge").rect({0, 1}, {0, 1}, {0, 1}, {Style::kPadding, -Style::kPadding}, {112, 64});
    WindowFrame::image(badge, Style::kButtonSprite, Style::kGold, true)->setRaycastTarget(false);
    WindowFrame::text(badge.child("Label").fullScreen(), Style::kSmallSize, Style::kInk, TextAnchor::MiddleCenter,
                      "AD");
    WindowFrame::image(card.child("Product").rect({0.5f, 0.5f}, {360, 360}).anchoredPosition({0, 40}), "ads_product",
                       Style::kWhite)
        ->setRaycastTarget(false);
    WindowFrame::image(card.child("Stars").rect({0.5f, 0}, {96, 96}).anchoredPosition({0, 112}), "ads_stars",
                       Style::kWhite)
        ->setRaycastTarget(false);

    // Top right of the screen: the count, the reward's state, the close button.
    Node corner = root.child("Corner").rect({1, 1}, {1, 1}, {1, 1}, {-Style::kPadding, -Style::kPadding}, {360, 104});
    Node count = corner.child("Count").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {104, 104});
    WindowFrame::image(count, "ads_count", Style::kToast)->setRaycastTarget(false);
    // Gets no text here; refresh() writes the seconds once a session is set.
    screen->m_countdown =
        WindowFrame::text(count.child("Text").fullScreen(), Style::kBodySize, Style::kWhite, TextAnchor::MiddleCenter);
    // Lies in the same place as RewardDone below. refresh() shows one of the two for a rewarded
    // advert and neither for an interstitial, so they never overlap on screen.
    Node pending = corner.child("RewardPending").rect({0.5f, 0.5f}, {88, 88});
    WindowFrame::image(pending, "ads_reward", Style::kWhite)->setRaycastTarget(false);
    screen->m_rewardPending = pending.entity();
    Node done = corner.child("RewardDone").rect({0.5f, 0.5f}, {88, 88});
    WindowFrame::image(done, "ads_reward_done", Style::kWhite)->setRaycastTarget(false);
    screen->m_rewardDone = done.entity();
    Node close = corner.child("CloseButton")
                     .rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {Style::kCloseSize + 16, Style::kCloseSize + 16});
    // Unlike the pictures around it, this one keeps its raycast target, since the button needs it
    // to receive the press.
    WindowFrame::image(close, Style::kButtonSprite, Style::kShort, true);
    WindowFrame::image(close.child("Icon").rect({0.5f, 0.5f}, {56, 56}), Style::kCloseIcon, Style::kWhite)
        ->setRaycastTarget(false);
    // Holds a Ref and not the raw pointer, so a press that arrives after the screen is destroyed
    // does nothing.
    close.add<engine::ui::Button>()->onClick([s = engine::Ref<UIAdsScreen>(screen)] {
        if (s) s->onClose();
    });
    // Stored as the entity, because refresh() hides the whole button while an interstitial is
    // counting.
    screen->m_closeButton = close.entity();
});

WM_TEMPLATE(UIAdsConsentDialog::kTemplatePath, [](engine::TemplateBuilder& b) {
    Node root = canvasRoot(b, "UIAdsConsentDialog");
    auto* dialog = root.add<UIAdsConsentDialog>();
    // Covers the full screen and keeps its raycast target, so presses beside the panel do not
    // reach the game.
    WindowFrame::image(root.child("Backdrop").fullScreen(), Style::kBlockSprite, Style::kBackdrop);
    Node panel = root.child("Panel").rect({0.5f, 0.5f}, {1040, 480});
    WindowFrame::image(panel, Style::kPanelSprite, Style::kPanel, true)->setRaycastTarget(false);
    // Stretched between the panel's side edges, so the -80 is taken off its width: 1040 - 80
    // leaves 960, a margin of 40 on each side.
    WindowFrame::stringText(panel.child("Title").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -Style::kPadding}, {-80, 200}),
                            UIAdsConsentDialog::kTitleText, Style::kBodySize, Style::kInk, TextAnchor::MiddleCenter);
    // The two buttons mirror each other around the panel's middle. At 440 wide and centred on -232
    // and 232 they cover -452 to -12 and 12 to 452, which leaves a gap of 24 between them and 68
    // to each panel edge.
    Node yes = panel.child("PersonalisedButton")
                   .rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-232, Style::kPadding}, {440, Style::kButtonHeight});
    // This button answers with state 1 and the other with state 2; the dialog has no close button,
    // so it goes away only through one of them.
    WindowFrame::button(yes, Style::kSuccess, UIAdsConsentDialog::kPersonalisedText)
        ->onClick([d = engine::Ref<UIAdsConsentDialog>(dialog)] {
            if (d) d->onPersonalised();
        });
    Node no = panel.child("NotPersonalisedButton")
                  .rect({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {232, Style::kPadding}, {440, Style::kButtonHeight});
    WindowFrame::button(no, Style::kNeutral, UIAdsConsentDialog::kNotPersonalisedText)
        ->onClick([d = engine::Ref<UIAdsConsentDialog>(dialog)] {
            if (d) d->onNotPersonalised();
        });
});
