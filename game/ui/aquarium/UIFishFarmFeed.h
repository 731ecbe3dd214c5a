#pragma once
// The aquarium's feeding and chest panels and the chest tip list. Feeding
// (after a rewarded advert) restarts every fish's production and holds the
// button for the aquarium's feed cool-down; the chest shows the hearts
// collected over its need and, once full, opens after an advert with a
// random reward drawn by weight, no item twice.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class FishFarmChestRow;
class UserFishFarmDB;

class UIFishFarmFeed : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;
    void refresh() override;
    void update() override;
    void onAdsFeed();
    void feeding();

    engine::Ref<engine::ui::Text> m_textFeedTime;
    engine::Ref<engine::Entity> m_objAdsFeedIcon;
    engine::Ref<engine::Entity> m_objAdsLoadingPanel;
    engine::Ref<engine::Entity> m_objAdsFeedButton;
};

class UIFishFarmChest : public TLib::UIPanel {
public:
    using TLib::UIPanel::Dispose;

    struct Rewards {
        std::vector<int> ids;
        std::vector<int> counts;
    };
    // The chest's rewards: between minSelectCount and maxSelectCount items
    // (both included), each drawn by weight at most once, each count between
    // its minimum and maximum (both included).
    static Rewards drawRewards(const FishFarmChestRow& row);

    void awake() override;
    void initialize() override;
    void refresh() override;
    void update() override;
    void onOpenChest();

    engine::Ref<engine::ui::Text> m_textHeartCount;
    engine::Ref<engine::ui::Image> m_imgChest;

protected:
    void Dispose(bool disposing) override;

private:
    void reward(int fishFarmId, int chestId);
    UserFishFarmDB* m_fishFarmDB = nullptr;
};

class UIFishFarmChestTipLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int fishFarmChestId = 0;
    int step = 0;
};

class UIFishFarmChestTipLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;

    engine::Ref<engine::ui::Text> m_textStep;
    engine::Ref<engine::ui::Text> m_textHeart;
    engine::Ref<engine::ui::Text> m_textReward;
    engine::Ref<engine::ui::Image> m_imgReward;
    engine::Ref<engine::ui::Image> m_imgChest;
};

// Templates 0 (a chest) and 1 (the separator between two chests).
class UIFishFarmChestTipLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIFishFarmTipWindow/UIFishFarmChestTipLayoutGroupItem";
    static constexpr const char* kSeparatorPath = "UI/Window/UIFishFarmTipWindow/UIFishFarmChestTipSeparator";

    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems();
};
