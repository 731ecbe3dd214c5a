#pragma once
// The gear upgrade list of the fishing upgrade window: rod, line and reel,
// each with its level, value and the cost of the next level, locked by the
// altar level, with an advert face on some levels when gold is short.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class UIMarker;

class UIUpgradeLayoutGroupItem;

class UIUpgradeLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    enum class eUpgradeType : int { Rod = 0, FishingLine = 1, Reel = 2 };
    eUpgradeType type = eUpgradeType::Rod;
};

class UIUpgradeLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIFishingUpgradeWindow/UIUpgradeLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIUpgradeLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    using eUpgradeType = UIUpgradeLayoutGroupItemCreateData::eUpgradeType;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onUpgrade();
    // The advert face: a watched rewarded advert pays the gold of the next
    // level; the rest of its cost is still paid.
    void onAdsUpgrade();
    void onTip();
    eUpgradeType type() const { return m_type; }

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::Entity> m_objTipBubble;
    engine::Ref<engine::ui::Text> m_textTipDesc;
    engine::Ref<engine::ui::Button> m_btnUpgrade;
    engine::Ref<engine::ui::Button> m_btnAdsUpgrade;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::Entity> m_objUpgradeButtonContent;
    engine::Ref<engine::Entity> m_objUpgradeMaxButtonContent;
    engine::Ref<engine::Entity> m_objUgradeAdsButtonContent;
    engine::Ref<engine::Entity> m_objUpgradeEffect;
    engine::Ref<engine::ui::Text> m_textLevel, m_textValue, m_textValueName, m_textUpgradePrice, m_textLock;
    engine::Ref<UIMarker> m_uiMarker;
    engine::Ref<engine::ui::Image> m_bg;
    engine::Color m_colorDefaultBg{1, 1, 1, 1};
    engine::Color m_colorLockBg{0.78f, 0.82f, 0.86f, 1};

private:
    // The list refreshed, the sound and the effect of an upgrade.
    void showUpgraded();

    eUpgradeType m_type = eUpgradeType::Rod;
};

class UIFishingUpgradeWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    UIUpgradeLayoutGroup* uiUpgradeLayoutGroup() const { return m_uiUpgradeLayoutGroup.get(); }

    engine::Ref<UIUpgradeLayoutGroup> m_uiUpgradeLayoutGroup;

protected:
    void Dispose(bool disposing) override;
};
