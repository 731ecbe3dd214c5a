#pragma once
// The running food buffs in the play window's top bar: one cell per buff,
// the food's icon and its time left, a bubble describing the buff on a tap.
// A cell leaves by itself once its buff's timer is over.
#include <memory>

#include "engine/core/Object.h"
#include "game/data/keys/eBuffCategory.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/play/UIPlayWindow.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UITimeBuffLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIPlayWindow/UITimeBuffLayoutGroupItem";
    // One cell per timed buff of the buff database, in stored order.
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addTimeBuff(const UITimeBuffLayoutGroupItemCreateData& data);
    // Builds itself the first time the bar is shown.
    void start() override;

    // Puts the list into a bar of the play window (its top bar), right of x.
    static UITimeBuffLayoutGroup* build(engine::Node parent, float x);
};

class UITimeBuffLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void onClick() override;
    void refresh() override;
    void update() override;

    eBuffCategory category() const { return m_category; }
    int idByCategory() const { return m_idByCategory; }

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textTime;
    engine::Ref<engine::Transform> m_infoPanel;
    engine::Ref<engine::ui::Text> m_textInfo;

private:
    eBuffCategory m_category = eBuffCategory::Food;
    int m_idByCategory = 0;
};
