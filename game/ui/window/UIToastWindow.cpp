/*
 * Shows short messages that time their own closing. initialize only stores the text and delay; the
 * countdown starts in onOpenEventDone, so the opening does not use up reading time. The variants
 * call the base initialize first with the same record, then add their picture, title or item list.
 * Their records derive from the plain toast's record, which is why the base can read the text and
 * delay from them.
 */
#include "game/ui/window/UIToastWindow.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/ui/window/WindowSprites.h"

void UIToastWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_desc), "m_desc is null");
}

void UIToastWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIToastWindowCreateData>(createData);
    if (m_desc) TextExtension::setText(m_desc.get(), data ? data->desc : std::string());
    // A missing record falls back to the same one second that the record type has as its default.
    m_closeDelay = data ? data->closeDelay : 1.f;
    m_closeCallback = data ? data->closeCallback : TLib::Action{};
}

void UIToastWindow::onOpenEventDone() {
    UIGameWindow::onOpenEventDone();
    // If the open event comes again, the running countdown is replaced, so only one is left to
    // close the window.
    if (m_coClose) stopRoutine(m_coClose);
    m_coClose = startRoutine(coClose(m_closeDelay));
}

engine::Routine UIToastWindow::coClose(float delay) {
    // Real time: toasts close while game time is stopped.
    double sum = 0;
    // The frame wait comes before the test, so even a delay of 0 lasts one frame. With a delay of
    // 1 and frames of 0.4 seconds the sum goes 0.4, 0.8, 1.2 and the toast closes on the third.
    for (;;) {
        co_await engine::nextFrame();
        sum += engine::Time::unscaledDeltaTime();
        if (sum >= delay) break;
    }
    // Cleared before closing, so the handle no longer names a routine that is about to end.
    m_coClose.reset();
    onClose();
}

void UIImageToastWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIToastWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIImageToastWindowCreateData>(createData);
    if (data && m_imgIcon) WindowSprites::apply(m_imgIcon.get(), data->spriteName);
}

void UICutSceneToastWindow::awake() {
    UIToastWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_textTitle), "m_textTitle is null");
}

void UICutSceneToastWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIToastWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UICutSceneToastWindowCreateData>(createData);
    if (m_textTitle) TextExtension::setText(m_textTitle.get(), data ? data->title : std::string());
    // The discovery sound belongs to initialize, so it plays once per call, with or without a
    // record.
    if (GameSoundManager::isInstantiated())
        GameSoundManager::instance()->play(eResource::SeDiscovery, TLib::SoundType::SE);
}

void UIAcquireToastWindow::awake() {
    UIToastWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_layoutGroup), "m_layoutGroup is null");
}

void UIAcquireToastWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIToastWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIAcquireToastWindowCreateData>(createData);
    if (m_textTitle) {
        // An empty title counts as none and gives the standard heading.
        const std::string title =
            data && !data->titleName.empty() ? data->titleName : StringHelper::get(eString::AcquireList);
        TextExtension::setText(m_textTitle.get(), title);
    }
    UIAcquireLayoutGroup* list = m_layoutGroup.get();
    if (!list) return;
    auto listData = std::make_shared<UIAcquireLayoutGroupCreateData>();
    if (data) {
        listData->spriteNames = data->spriteNames;
        listData->counts = data->counts;
    }
    // The list must be filled before the loop below, which walks the cells this call creates.
    list->initialize(listData);
    float delay = kFirstDelay;
    for (const auto& ref : list->getItemEnumerator()) {
        if (auto* item = dynamic_cast<UIAcquireLayoutGroupItem*>(ref.get())) item->playShowContent(delay);
        // The delay grows for each entry, so the cells start at 0.1, 0.25, 0.4 seconds and so on.
        delay += kNextDelay;
    }
}
