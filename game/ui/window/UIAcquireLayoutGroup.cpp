/*
 * Turns two parallel lists, picture names and counts, into one cell each and animates the cells
 * in. The group's initialize rebuilds the records and reloads; each cell then fills its picture
 * and number from its own record. The entrance is separate: the owner calls playShowContent on
 * each cell after the reload, with the delay it wants.
 */
#include "game/ui/window/UIAcquireLayoutGroup.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/ui/window/WindowSprites.h"

// Old records are cleared first, so a second call replaces the list instead of adding to it. A
// record of another type, or none, still reaches the reload and gives an empty list.
void UIAcquireLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    clearDatas();
    auto data = std::dynamic_pointer_cast<UIAcquireLayoutGroupCreateData>(createData);
    if (data) {
        TLib::Console::assertion(data->spriteNames.size() == data->counts.size(),
                                 "spriteNames {0} and counts {1} differ", data->spriteNames.size(),
                                 data->counts.size());
        // The shorter list sets the number of cells, so neither index can run past its end: three
        // names with two counts give two cells.
        const size_t n = std::min(data->spriteNames.size(), data->counts.size());
        for (size_t i = 0; i < n; ++i) {
            auto item = std::make_shared<UIAcquireLayoutGroupItemCreateData>();
            item->spriteName = data->spriteNames[i];
            item->count = data->counts[i];
            addData(item);
        }
    }
    reload();
}

void UIAcquireLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
    TLib::Console::assertion(static_cast<bool>(m_rtContent), "m_rtContent is null");
    TLib::Console::assertion(static_cast<bool>(m_cgContent), "m_cgContent is null");
    TLib::Console::assertion(static_cast<bool>(m_cgWhite), "m_cgWhite is null");
}

void UIAcquireLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIAcquireLayoutGroupItemCreateData>(createData);
    // Without a matching record the cell keeps the picture and count it had.
    if (!data) return;
    WindowSprites::apply(m_imgIcon.get(), data->spriteName);
    if (m_textCount) m_textCount->setText(ExtensionHelper::intComma(data->count));
}

void UIAcquireLayoutGroupItem::playShowContent(float delay) {
    using engine::tween::Ease;
    if (auto* content = m_cgContent.get()) {
        // A tween left from an earlier call would go on writing the alpha, so it is killed before
        // the start value is set.
        engine::tween::Tweens::kill(content);
        content->setAlpha(0.f);
        engine::tween::fade(content, 1.f, 0.5f)->setEase(Ease::OutQuad)->setDelay(delay)->setUnscaled();
    }
    if (auto* white = m_cgWhite.get()) {
        engine::tween::Tweens::kill(white);
        white->setAlpha(1.f);
        engine::tween::fade(white, 0.f, 0.5f)->setEase(Ease::OutQuad)->setDelay(delay)->setUnscaled();
    }
    if (auto* rect = m_rtContent.get()) {
        engine::tween::Tweens::kill(rect);
        rect->setAnchoredPosition({0, -30});
        engine::tween::anchorPos(rect, {0, 0}, 0.35f)->setEase(Ease::OutQuad)->setDelay(delay)->setUnscaled();
    }
}
