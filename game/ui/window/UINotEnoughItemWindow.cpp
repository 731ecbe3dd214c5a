/*
 * Names the item that is short and, on yes, leads to the shop. The shop is opened from the close
 * callback, so the two windows change places instead of stacking up.
 */
#include "game/ui/window/UINotEnoughItemWindow.h"

#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"

void UINotEnoughItemWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_objYesButton), "m_objYesButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objNoButton), "m_objNoButton is null");
}

void UINotEnoughItemWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UINotEnoughItemWindowCreateData>(createData);
    // Without a matching record the message is still shown, with an empty item name.
    const std::string itemName = data ? data->itemName : std::string();
    if (m_textDesc)
        TextExtension::setText(m_textDesc.get(), StringHelper::get(eString::MsgNotEnough, itemName) + "\n" +
                                                     StringHelper::get(eString::AskGoToShop));
}

void UINotEnoughItemWindow::onClickYes() {
    // With the shop already open, closing this window is enough and no second one is requested.
    if (GameUIManager::instance()->isOpenedByPath(eWindow::ShopWindow)) {
        onClose();
        return;
    }
    // The shop takes this window's place: it covers the window beneath.
    engine::Ref<UIGameWindow> beneath = m_prevWindow;
    // The lambda holds its own reference to the window beneath and does not capture this, so it
    // needs nothing from the closing window.
    onClose(
        [beneath] {
            auto data = std::make_shared<UIGameWindowCreateData>();
            data->prevWindow = beneath;
            WindowHelper::openShopWindow(data);
        },
        0.f);
}
