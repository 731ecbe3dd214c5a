#pragma once
// The game's picture of one fish: its sprite, its grade stars and whether
// the player has caught it (an uncaught fish is a black silhouette on a
// half-transparent cell unless the caller forces the icon on). Used alone
// inside windows and as the cell of lists; a tap opens the fish's
// information, or for the sending kinds sends a held fish to aquarium 1.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/db/UserCarryDB.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

class UIFishLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    enum class ItemType : int { None = 0, Deco = 1, Fishnet = 2, SendAquarium = 3 };
    using UIGameLayoutGroupItem::Dispose;

    // Uncaught fish show at this alpha and in black.
    static constexpr float kUncaughtAlpha = 0.5f;
    static constexpr int kSendAquariumId = 1;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refreshByData(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData);
    void refreshByItemType(ItemType type);
    void refresh() override;
    void onClick() override;
    void sendAquarium();

    bool canClick() const { return m_canClick; }
    void setCanClick(bool value) { m_canClick = value; }
    int tableId() const { return m_tableId; }
    ItemType itemType() const { return m_itemType; }

    ItemType m_itemType = ItemType::None;
    engine::Ref<engine::Entity> m_sendTriangle;
    engine::Ref<engine::ui::Image> m_fishIcon;
    std::vector<engine::Ref<engine::ui::Image>> m_imgStars;
    engine::Ref<engine::ui::RectTransform> m_rectPanel;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroupPanel;
    engine::Ref<engine::ui::Image> m_imgCheckMark;
    engine::Color m_activeMarkColor{1, 1, 1, 1};
    engine::Color m_deactiveMarkColor{1, 1, 1, 0.5f};
    engine::Color m_deactiveFishColor{0, 0, 0, 1};
    bool m_canClick = true;
    bool m_forceActiveIcon = false;
    engine::Ref<engine::ui::Button> m_button;
    int m_tableId = 0;
    std::shared_ptr<UserCarryDB::CarryItem> m_carryItem;

protected:
    void Dispose(bool disposing) override;
};

class UIFishLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int tableId = 0;
    UIFishLayoutGroupItem::ItemType itemType = UIFishLayoutGroupItem::ItemType::None;
    std::shared_ptr<UserCarryDB::CarryItem> carryItem;
    bool forceActiveIcon = false;
};
