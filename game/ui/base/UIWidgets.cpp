/*
 * Small widgets that work independently of each other: a top bar that shows its entries by bit
 * flags, a tracker that keeps a UI element over a world object, an attacher that holds two
 * elements at the sides of a text, a row of grade icons, and a choice of canvas scaling by screen
 * shape. The tracker and the attacher fetch their components at wake and do nothing useful before
 * it.
 */
#include "game/ui/base/UIWidgets.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/core/console/Console.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"

void UITopWidget::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_objGold), "m_objGold is null");
    TLib::Console::assertion(static_cast<bool>(m_objMaterial), "m_objMaterial is null");
    TLib::Console::assertion(static_cast<bool>(m_objIngredient), "m_objIngredient is null");
}

// Changes only the stored flags; the objects follow at the next refresh(). An empty list keeps the
// flags, a single flag replaces them, and a longer list is added to the bits already set.
void UITopWidget::setUI(const std::vector<eUITopWidget>& flags) {
    if (flags.empty()) return;
    if (flags.size() == 1) {
        m_uiTopFlags = static_cast<int>(flags.front());
        return;
    }
    for (eUITopWidget f : flags) m_uiTopFlags |= static_cast<int>(f);
}

void UITopWidget::refresh() {
    TLib::UIPanel::refresh();
    auto show = [this](const engine::Ref<engine::Entity>& object, eUITopWidget flag) {
        if (object) object->setActive((m_uiTopFlags & static_cast<int>(flag)) != 0);
    };
    show(m_objGold, eUITopWidget::Gold);
    show(m_objMaterial, eUITopWidget::Material);
    show(m_objIngredient, eUITopWidget::Ingredient);
}

void UITopWidget::onOpenShop() { WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>()); }

void UITopWidget::onBack() {
    if (auto* top = GameUIManager::instance()->getLastWindow<UIGameWindow>()) top->back();
}

void UIWorldPositionTracker::awake() {
    m_mainCamera = engine::Camera::main();
    m_rectTransform = entity()->transformAs<engine::ui::RectTransform>();
    // The canvas comes from the UI manager, which may not exist yet; the rectangle then stays null
    // and place() reports it.
    engine::ui::Canvas* canvas = GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
    m_rectCanvas = canvas ? canvas->entity()->transformAs<engine::ui::RectTransform>() : nullptr;
    TLib::Console::assertion(static_cast<bool>(m_mainCamera), "m_mainCamera is null");
    TLib::Console::assertion(static_cast<bool>(m_rectTransform), "m_rectTransform is null");
    TLib::Console::assertion(static_cast<bool>(m_rootCanvas), "m_rootCanvas is null");
}

// Places the element at once, so it does not wait at its old position for a later update. With a
// null target it stays where it was.
void UIWorldPositionTracker::setWorldTarget(engine::Transform* target) {
    m_worldTransform = target;
    place();
}

void UIWorldPositionTracker::place() {
    engine::Transform* target = m_worldTransform.get();
    if (!target || !m_mainCamera || !m_rectTransform) return;
    TLib::Console::assertion(static_cast<bool>(m_rectCanvas), "canvasRect is null");
    if (!m_rectCanvas) return;
    const engine::Vector3 v = m_mainCamera->worldToViewportPoint(target->position());
    // The canvas's own size: a stretched root canvas has no size delta of its own.
    const engine::Rect size = m_rectCanvas->rect();
    // Viewport coordinates run from 0 to 1 and are shifted so that the screen centre is 0, which
    // suits an element anchored at the canvas centre. On a 1920 by 1080 canvas the point (0.75,
    // 0.5) gives (480, 0).
    m_rectTransform->setAnchoredPosition({(v.x - 0.5f) * size.width, (v.y - 0.5f) * size.height});
}

void UITextSideAttacher::awake() {
    m_text = entity()->getComponent<engine::ui::Text>();
    TLib::Console::assertion(static_cast<bool>(m_text), "m_text is null");
}

void UITextSideAttacher::run() {
    engine::ui::Text* text = m_text.get();
    if (!text) return;
    auto* rect = text->rectTransform();
    float width = text->preferredWidth();
    // A text wider than its rectangle counts only as wide as the rectangle, so the side elements
    // do not move beyond the box.
    if (rect && rect->rect().width < width) width = rect->rect().width;
    if (width == m_prevPreferrdWidth) return;
    // Both sides are placed from the text's x, each keeping its own y. With x 20, width 100 and
    // spacing 10 the left one lands at -40 and the right one at 80.
    const float x = rect ? rect->anchoredPosition().x : 0.f;
    if (auto* left = m_left.get()) left->setAnchoredPosition({x - (width / 2 + m_spacing), left->anchoredPosition().y});
    if (auto* right = m_right.get())
        right->setAnchoredPosition({x + width / 2 + m_spacing, right->anchoredPosition().y});
    m_prevPreferrdWidth = width;
}

void UIGrade::reset() {
    for (auto& icon : m_icons)
        if (icon) icon->entity()->setActive(false);
}

void UIGrade::setGrade(int grade) {
    // A grade of 3 lights icons 0 to 2. Zero or less lights none, and a grade above the icon count
    // lights them all. The index is cast to int because an unsigned comparison would turn a
    // negative grade into a huge one.
    for (size_t i = 0; i < m_icons.size(); ++i)
        if (auto* icon = m_icons[i].get()) icon->entity()->setActive(static_cast<int>(i) < grade);
}

// Returns 0 to scale by width and 1 to scale by height. In landscape 1920 by 1080 has a ratio of
// 0.5625 and gives 1, while 1024 by 768 has 0.75 and gives 0; portrait divides the other way and
// swaps the results. The sides become floats first, since whole-number division would give 0 for
// both.
float CanvasMatchWidthOrHeight::matchFor(eMode mode, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (mode == eMode::Landscape) return h / w >= 0.6f ? 0.f : 1.f;
    return w / h >= 0.6f ? 1.f : 0.f;
}

// The screen size is read once, at wake.
void CanvasMatchWidthOrHeight::awake() {
    if (auto* scaler = entity()->getComponent<engine::ui::CanvasScaler>())
        scaler->setMatchWidthOrHeight(matchFor(mode, engine::Screen::width(), engine::Screen::height()));
}
