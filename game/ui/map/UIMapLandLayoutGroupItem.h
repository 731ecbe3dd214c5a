#pragma once
// The island's cell of the map window: "you are here" on the island, a way
// home at sea. It refreshes whenever it shows, as the window is kept.
#include <memory>

#include "engine/core/Object.h"
#include "framework/ui/UILayoutGroup.h"

namespace engine {
class Entity;
}

class UIMapLandLayoutGroupItem : public TLib::UILayoutGroupItem {
public:
    void awake() override;
    void onEnable() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onClick() override;

    engine::Ref<engine::Entity> m_objMovePanel;
    engine::Ref<engine::Entity> m_objCurPanel;
};
