// The loading canvas with the game's loading manager, and the three loading
// looks. The canvas sorts above every window canvas, so a screen covers the
// whole interface; its black panel also takes every pointer while it runs.
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"

namespace {

using engine::Node;
using engine::Vector2;

constexpr int kLoadingSortingOrder = 1000;
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kSea{0.16f, 0.55f, 0.85f, 1};

engine::ui::Image* image(Node n, const char* sprite, engine::Color c, bool raycast = false) {
    auto* img = n.add<engine::ui::Image>();
    img->setSprite(sprite);
    img->setColor(c);
    img->setRaycastTarget(raycast);
    return img;
}

// The full-screen black panel; it blocks the pointer for the screen's whole life.
engine::ui::CanvasGroup* blackPanel(Node root) {
    Node black = root.child("BlackPanel").fullScreen();
    image(black, "ui_loading_black", kBlack, true);
    return black.add<engine::ui::CanvasGroup>();
}

// Three dots on an 8-pixel grid, centred under `anchor` of the parent.
void dots(Node parent, Vector2 anchor, float y, engine::Color c) {
    for (int i = 0; i < 3; ++i)
        image(parent.child("Dot" + std::to_string(i)).rect(anchor, {24, 24}).anchoredPosition({-40.f + 40.f * i, y}),
              "ui_loading_dot", c);
}

}  // namespace

WM_TEMPLATE(GameUILoadingManager::kTemplatePath, [](engine::TemplateBuilder& b) {
    Node root = b.root("GameUILoadingManager").fullScreen();
    root.tag("LoadingCanvas");
    auto* canvas = root.add<engine::ui::Canvas>();
    canvas->setSortingOrder(kLoadingSortingOrder);
    auto* scaler = root.add<engine::ui::CanvasScaler>();
    scaler->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    root.add<GameUILoadingManager>()->setCanvas(canvas);
});

// The island and fishing-map moves: black only.
WM_TEMPLATE("UI/UILoading/UILoadingFade", [](engine::TemplateBuilder& b) {
    Node root = b.root("UILoadingFade").fullScreen();
    auto* screen = root.add<UILoadingFade>();
    screen->m_blackPanel = blackPanel(root);
});

// Every scene change: black, with a fish and three dots in the bottom right corner.
WM_TEMPLATE("UI/UILoading/UILoadingScene", [](engine::TemplateBuilder& b) {
    Node root = b.root("UILoadingScene").fullScreen();
    auto* screen = root.add<UILoadingScene>();
    screen->m_blackPanel = blackPanel(root);
    Node loading = root.child("LoadingPanel").fullScreen();
    screen->m_loadingPanel = loading.add<engine::ui::CanvasGroup>();
    Node corner = loading.child("Indicator").rect({1, 0}, {1, 0}, {1, 0}, {-64, 64}, {240, 200});
    image(corner.child("Fish").rect({0.5f, 1}, {128, 128}).anchoredPosition({0, -64}), "ui_loading_fish", kWhite);
    dots(corner, {0.5f, 0}, 24, kWhite);
});

// The cloud save and load: the scene stays visible behind the dimmed
// backdrop, with a card in the middle.
WM_TEMPLATE("UI/UILoading/UILoadingWait", [](engine::TemplateBuilder& b) {
    Node root = b.root("UILoadingWait").fullScreen();
    auto* screen = root.add<UILoadingWait>();
    screen->m_blackPanel = blackPanel(root);
    Node loading = root.child("LoadingPanel").fullScreen();
    screen->m_loadingPanel = loading.add<engine::ui::CanvasGroup>();
    Node card = loading.child("Card").rect({0.5f, 0.5f}, {320, 240});
    auto* panel = image(card, "ui_loading_card", kWhite);
    panel->setType(engine::ui::ImageType::Sliced);
    image(card.child("Rod").rect({0.5f, 1}, {128, 128}).anchoredPosition({0, -96}), "ui_loading_rod", kWhite);
    dots(card, {0.5f, 0}, 48, kSea);
});
