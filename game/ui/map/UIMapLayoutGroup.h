#pragma once
// A row of fishing maps: one cell per map with its picture, its name and
// its state (coming soon, locked behind the fish that opens it, the map the
// player is on, or a way to sail there). A tap on a map the player has
// opened asks to sail there.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"

namespace engine {
class Entity;
class Material;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class MapRow;

class UIMapLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    std::vector<const MapRow*> mapRows;
};

class UIMapLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIMapWindow/UIMapLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIMapLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    const MapRow* mapRow = nullptr;
};

class UIMapLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    // Where the picture sits: a map still to come lifts it over its label.
    static constexpr engine::Vector2 kIconPos{0, 0};
    static constexpr engine::Vector2 kIconPosInactive{0, 60};

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onClick() override;
    const MapRow* mapRow() const { return m_mapRow; }

    engine::Ref<engine::ui::Image> m_imgMapIcon;
    engine::Ref<engine::ui::Image> m_imgMapMiniIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::Entity> m_objMovePanel;
    engine::Ref<engine::Entity> m_objCurPanel;
    engine::Ref<engine::Entity> m_objNamePanel;
    engine::Ref<engine::Entity> m_objCommingSoonText;
    engine::Ref<UIFishLayoutGroupItem> m_uiFishLayoutGroupItem;
    engine::Ref<engine::Entity> m_objOpenConditionPanel;
    engine::Ref<engine::ui::Text> m_textOpenCondition;
    std::shared_ptr<engine::Material> m_matGray;
    engine::Color m_colorLock{0.32f, 0.36f, 0.42f, 0.9f};

private:
    void setLocked(bool locked);

    const MapRow* m_mapRow = nullptr;
};

// The map cell's rules, shared with the scroll list's cells.
namespace MapCell {
// Whether the player is at sea on that map.
bool isCurrentAtSea(int mapId);
// Whether that map is the map manager's current one, at sea or not.
bool isCurrent(int mapId);
bool isAcquired(int mapId);
// "Catch {fish} to unlock {map}."
std::string openConditionText(const MapRow& row);
// Sails to the map after the player's yes, when the map is open to the player.
void tap(const MapRow* row);
}  // namespace MapCell
