/*
 * Animates the change between tabs: selecting an item lights its icon or label, slides and fades
 * its page in and writes a title or description to the bar, while unselecting runs the fades
 * backwards and switches the page off at the end. The items share showPage and hidePage, which
 * rely on the resting position stored at wake. Each item finds its bar by casting tab() to the
 * matching bar type, and leaves out the bar's part when the cast fails.
 */
#include "game/ui/base/UITabs.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eResource.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/helper/TweenHelper.h"

using engine::tween::Ease;

void UIVerticalTab::awake() {
    TLib::UITab::awake();
    TLib::Console::assertion(static_cast<bool>(m_objSelect), "m_objSelect is null");
    TLib::Console::assertion(static_cast<bool>(m_textCategory), "m_textCategory is null");
    // Cleared first so that a repeated wake does not list the items twice.
    m_verticalItems.clear();
    for (auto* item : getComponentsInChildren<UIVerticalTabItem>(true)) m_verticalItems.emplace_back(item);
}

// The badges are refreshed after the library has set up the bar. Items react by overriding
// refreshMarker, which does nothing by default.
void UIVerticalTab::initialize() {
    TLib::UITab::initialize();
    refreshMarker();
}

void UIVerticalTab::refreshMarker() {
    for (auto& item : m_verticalItems)
        if (item) item->refreshMarker();
}

void UIWindowTab::initialize() {
    TLib::UITab::initialize();
    // The library's map holds plain tab items, so the cast picks out those that have a badge to
    // refresh.
    for (auto& [id, item] : getItemEnumerator())
        if (auto* w = dynamic_cast<UIWindowTabItem*>(item.get())) w->refreshMarker();
}

// Stores where the page rests before any slide has moved it. Derived items must call this from
// their own awake, or showPage would slide the page to the wrong place.
void UIGameTabItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objTabContent), "m_objTabContent is null");
    if (auto* rect = m_objTabContent ? m_objTabContent->transformAs<engine::ui::RectTransform>() : nullptr)
        m_defaultTabContentPos = rect->anchoredPosition();
}

void UIGameTabItem::onClick() {
    TLib::UITabItem::onClick();
    if (GameSoundManager::isInstantiated()) GameSoundManager::instance()->play(eResource::SeTab, TLib::SoundType::SE);
}

// The page is made active before its tweens start. It begins kPageRise below its resting place, so
// a page resting at y 100 slides from 75 to 100 in half a second while it fades in. Both ends are
// given outright, so repeated selections do not add up to a drift.
void UIGameTabItem::showPage() {
    engine::Entity* page = m_objTabContent.get();
    if (!page) return;
    page->setActive(true);
    TweenHelper::fadeCanvasGroup(page, 0.f, 1.f, 0.5f, true, Ease::OutQuad);
    TweenHelper::moveRectTransform(page, m_defaultTabContentPos - engine::Vector2{0, UITabLook::kPageRise},
                                   m_defaultTabContentPos, 0.5f, true, Ease::OutQuad);
}

void UIGameTabItem::hidePage() {
    engine::Entity* page = m_objTabContent.get();
    if (!page) return;
    // The page has to stay active while it fades, so it is switched off only in the completion
    // callback. The callback holds a Ref because the page may be destroyed during that half
    // second.
    TweenHelper::fadeCanvasGroup(page, 1.f, 0.f, 0.5f, true, Ease::OutQuad, nullptr,
                                 [p = engine::Ref<engine::Entity>(page)] {
                                     if (p) p->setActive(false);
                                 });
}

void UIVerticalTabItem::awake() {
    UIGameTabItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(m_catalogStringId > 0, "m_catalogStringId is {0}", m_catalogStringId);
}

void UIVerticalTabItem::select() {
    if (m_imgIcon) TweenHelper::fadeImageColor(m_imgIcon.get(), UITabLook::kDim, UITabLook::kLit, 0.2f, true);
    showPage();
    auto* bar = dynamic_cast<UIVerticalTab*>(tab());
    if (!bar) return;
    if (engine::Entity* highlight = bar->objSelect()) {
        // Only the height follows the item; x and z stay as the template set them. World positions
        // are used because the highlight and the item need not share a parent.
        engine::Vector3 p = highlight->transform()->position();
        p.y = transform()->position().y;
        highlight->transform()->setPosition(p);
        // A scale tween left from the previous selection is stopped before the scale is reset to
        // 0.3; otherwise it would go on writing the scale against the new one.
        engine::tween::Tweens::kill(highlight->transform());
        highlight->transform()->setLocalScale({0.3f, 0.3f, 0.3f});
        engine::tween::scale(highlight->transform(), {1, 1, 1}, 0.3f)->setEase(Ease::OutQuad)->setUnscaled();
    }
    if (auto* title = bar->textCategory()) TextExtension::setText(title, StringHelper::get(m_catalogStringId));
}

void UIVerticalTabItem::unselect() {
    if (m_imgIcon) TweenHelper::fadeImageColor(m_imgIcon.get(), UITabLook::kLit, UITabLook::kDim, 0.2f, true);
    hidePage();
}

void UIHorizontalTabItem::awake() {
    UIGameTabItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_cgSelectBar), "m_cgSelectBar is null");
    TLib::Console::assertion(m_catalogStringId > 0, "m_catalogStringId is {0}", m_catalogStringId);
}

// Works like the vertical item, but the selection is marked by the item's own bar fading in, so
// there is no shared highlight to move.
void UIHorizontalTabItem::select() {
    if (m_imgIcon) TweenHelper::fadeImageColor(m_imgIcon.get(), UITabLook::kDim, UITabLook::kLit, 0.2f, true);
    showPage();
    if (m_cgSelectBar) TweenHelper::fadeCanvasGroup(m_cgSelectBar.get(), 0.f, 1.f, 0.2f, true);
    if (auto* bar = dynamic_cast<UIHorizontalTab*>(tab()); bar && bar->textCategory())
        TextExtension::setText(bar->textCategory(), StringHelper::get(m_catalogStringId));
}

void UIHorizontalTabItem::unselect() {
    if (m_imgIcon) TweenHelper::fadeImageColor(m_imgIcon.get(), UITabLook::kLit, UITabLook::kDim, 0.2f, true);
    hidePage();
    if (m_cgSelectBar) TweenHelper::fadeCanvasGroup(m_cgSelectBar.get(), 1.f, 0.f, 0.2f, true);
}

void UIWindowTabItem::awake() {
    UIGameTabItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_textTabName), "m_textTabName is null");
}

void UIWindowTabItem::select() {
    if (m_textTabName) TweenHelper::fadeTextColor(m_textTabName.get(), UITabLook::kDim, UITabLook::kLit, 0.2f, true);
    showPage();
    // Checked on selection and not at wake, so an item without a description id is reported only
    // once it is chosen.
    TLib::Console::assertion(m_tabDescStringId > 0, "m_tabDescStringId is {0}", m_tabDescStringId);
    if (auto* bar = dynamic_cast<UIWindowTab*>(tab()); bar && bar->textTabDesc())
        TextExtension::setText(bar->textTabDesc(), StringHelper::get(m_tabDescStringId));
}

void UIWindowTabItem::unselect() {
    if (m_textTabName) TweenHelper::fadeTextColor(m_textTabName.get(), UITabLook::kLit, UITabLook::kDim, 0.2f, true);
    hidePage();
}

// Touches the entity only when its state differs, so repeated refreshes with the same answer cost
// no activation.
void UIWindowTabItem::setActiveMarker(bool active) {
    if (m_uiMarker && m_uiMarker->entity()->activeSelf() != active) m_uiMarker->entity()->setActive(active);
}

void UIWindowTabItem::lateUpdate() {
    // The layout pass: the badge sits just left of the item's label.
    if (!m_horizontalLayout || !m_uiMarker) return;
    // The offset is measured from the item's current width and so follows a resized layout: a
    // width of 200 puts the badge at x -120, which is half the width plus a gap of 20.
    auto* rect = entity()->transformAs<engine::ui::RectTransform>();
    if (!rect) return;
    m_uiMarker->setAnchoredPosition({-0.5f * rect->rect().width - 20.f, -5.f});
}
