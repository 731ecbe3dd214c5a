#pragma once
// The reward of an opened chest: its picture, name, reward item and count.
// A normal chest's reward is taken with the get button, a rare chest's only
// by watching a rewarded advert; delete drops the chest without it. Taking
// or deleting removes the chest from the store and its notifier icon.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UIChestWindowCreateData : public UIGameWindowCreateData {
public:
    int uid = 0;  // in the chest store
    int tableId = 0;  // Chest row
};

class UIChestWindow : public UIGameWindow {
public:
    engine::Ref<engine::ui::Button> m_btnAdsGet;
    engine::Ref<engine::ui::Button> m_btnGet;
    engine::Ref<engine::ui::Image> m_itemIcon;
    engine::Ref<engine::ui::Text> m_textPieces;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Image> m_imgChestIcon;
    engine::Ref<engine::Entity> m_objAdsLoadingPanel;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void refresh();
    void refreshByItem();
    void onGet();
    void onGetAds();
    void getReward();
    void onDelete();

    int uid() const { return m_uid; }
    int tableId() const { return m_tableId; }

private:
    int m_uid = 0;
    int m_tableId = 0;
};
