// The three floating texts of the play window: one look each, the same parts.
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/keys/ePool.h"
#include "game/ui/base/UITriggerTextEffect.h"

namespace {
// The effect component sits on the root but is given the transform and canvas group of the
// container below it, so the text can be moved and faded as one while the root stays put. The
// three templates differ only in pool key, colour and size.
void build(engine::TemplateBuilder& b, const char* name, engine::Color color, int size) {
    auto root = b.root(name).rect({0.5f, 0.5f}, {720, 120});
    auto* effect = root.add<UITriggerTextEffect>();
    auto container = root.child("Container").fullScreen();
    effect->m_rectContainer = container->transformAs<engine::ui::RectTransform>();
    effect->m_cgContainer = container.add<engine::ui::CanvasGroup>();
    auto* text = container.child("Text").fullScreen().add<engine::ui::Text>();
    text->setFontSize(size);
    text->setAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->setColor(color);
    // Keeps the text on one line instead of breaking it at the root's width of 720.
    text->setWrap(false);
    effect->m_text = text;
}
}  // namespace

WM_TEMPLATE("UI/Effect/UITriggerTextEffect", [](engine::TemplateBuilder& b) {
    build(b, ePool::UITriggerTextEffect, engine::Color{1, 1, 1, 1}, 48);
});
// Red and slightly smaller, 44 against the 48 of the other two.
WM_TEMPLATE("UI/Effect/UITriggerDontMoveTextEffect", [](engine::TemplateBuilder& b) {
    build(b, ePool::UITriggerDontMoveTextEffect, engine::Color{0.9f, 0.25f, 0.2f, 1}, 44);
});
WM_TEMPLATE("UI/Effect/UITriggerGoldBonusTextEffect", [](engine::TemplateBuilder& b) {
    build(b, ePool::UITriggerGoldBonusTextEffect, engine::Color{1, 0.82f, 0.3f, 1}, 48);
});
