/*
 * Shows one fish in a cell and answers taps on it according to the cell's kind. Creation data
 * passes through initialize to refreshByData, which stores it, sets the marks and alpha for the
 * kind and then draws the fish. A tap opens the fish's information, asks through a window before
 * sending, or sends at once. After a send the cell takes itself out of its list when the animation
 * ends.
 */
#include "game/ui/fish/UIFishLayoutGroupItem.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/ui/aquarium/UISendAquariumWindowCreateData.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/ui/fish/FishPicture.h"

void UIFishLayoutGroupItem::awake() {
    // A button assigned beforehand is kept; otherwise the one on the cell's own entity is used.
    if (!m_button) m_button = entity()->getComponent<engine::ui::Button>();
}

void UIFishLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    // Null data skips the base setup, and refreshByData then returns early, so the cell can be
    // initialized without being given a fish.
    if (createData) UIGameLayoutGroupItem::initialize(createData);
    TLib::Console::assertion(static_cast<bool>(m_fishIcon), "m_fishIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_rectPanel), "m_rectPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_imgCheckMark), "m_imgCheckMark is null");
    TLib::Console::assertion(static_cast<bool>(m_canvasGroupPanel), "m_canvasGroupPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_sendTriangle), "m_sendTriangle is null");
    // A reused cell may have been sent away before.
    if (m_rectPanel) m_rectPanel->setAnchoredPosition({0, 0});
    // A successful send leaves the button disabled, so without this a reused cell could not send
    // again.
    if (m_button) m_button->setInteractable(true);
    refreshByData(createData);
}

void UIFishLayoutGroupItem::refreshByData(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    auto data = std::dynamic_pointer_cast<UIFishLayoutGroupItemCreateData>(createData);
    // Null data or data of another type leaves the cell's fish and kind unchanged.
    if (!data) return;
    m_tableId = data->tableId;
    m_carryItem = data->carryItem;
    m_forceActiveIcon = data->forceActiveIcon;
    // The id and the forced flag must be stored before this call, because the panel alpha is
    // worked out from both.
    refreshByItemType(data->itemType);
    refresh();
}

void UIFishLayoutGroupItem::refreshByItemType(ItemType type) {
    m_itemType = type;
    if (m_imgCheckMark) m_imgCheckMark->entity()->setActive(false);
    if (type == ItemType::SendAquarium) {
        if (m_sendTriangle) m_sendTriangle->setActive(true);
        return;
    }
    if (m_sendTriangle) m_sendTriangle->setActive(false);
    if (m_canvasGroupPanel) m_canvasGroupPanel->setAlpha(FishPicture::panelAlpha(m_tableId, m_forceActiveIcon));
}

void UIFishLayoutGroupItem::refresh() {
    if (m_tableId <= 0) return;
    FishPicture::show(m_tableId, m_forceActiveIcon, m_fishIcon.get(), m_imgStars);
}

void UIFishLayoutGroupItem::onClick() {
    // The base class gets the click even when this cell then ignores it.
    UIGameLayoutGroupItem::onClick();
    if (!m_canClick || m_tableId <= 0) return;
    switch (m_itemType) {
        case ItemType::None:
        case ItemType::Deco: {
            auto data = std::make_shared<UIFishInfoWindowCreateData>();
            data->tableId = m_tableId;
            WindowHelper::openFishInfoWindow(data);
            break;
        }
        case ItemType::Fishnet: {
            auto data = std::make_shared<UISendAquariumWindowCreateData>();
            data->tableId = m_tableId;
            // The window may call back after the cell is gone, so the callback holds a Ref and
            // tests it first.
            data->sendAquariumCallback = [r = engine::Ref<UIFishLayoutGroupItem>(this)] {
                if (r) r->sendAquarium();
            };
            WindowHelper::openSendAquariumWindow(data);
            break;
        }
        case ItemType::SendAquarium: sendAquarium(); break;
    }
}

void UIFishLayoutGroupItem::sendAquarium() {
    FishPicture::send(m_tableId, m_carryItem, m_button.get(), m_canvasGroupPanel.get(), m_rectPanel.get(),
                      [r = engine::Ref<UIFishLayoutGroupItem>(this)] {
                          if (!r) return;
                          // This runs only after the leaving animation. A cell used alone has no
                          // parent list and stays where it is.
                          if (auto* list = r->parentList()) list->removeItem(r.get());
                      });
}

void UIFishLayoutGroupItem::Dispose(bool disposing) {
    if (disposing) {
        m_forceActiveIcon = false;
        // Drops this cell's share of the held fish, so a disposed cell does not keep the item
        // alive.
        m_carryItem.reset();
        m_itemType = ItemType::None;
    }
    UIGameLayoutGroupItem::Dispose(disposing);
}
