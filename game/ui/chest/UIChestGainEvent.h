#pragma once
// The flight of a chest picked up at sea into its notifier icon: chest
// pictures, from the pool "UIChestGainItem", bending to one side or the
// other on their way.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/ItemGainEvent.h"
#include "game/flow/bind/GameBasePool.h"

namespace engine::ui {
class Image;
}

class UIChestGainItem : public GameBasePool {
public:
    using GameBasePool::Dispose;

    engine::Ref<engine::ui::Image> m_imgIcon;

    void awake() override;
    // The closed picture of that Chest row.
    void initialize(int chestId);
};

class UIChestGainEvent : public TLib::ItemGainEvent {
public:
    // startPos: the chest's world position at sea; destPos: the icon's
    // position on the interface; itemType: the Chest row.
    static UIChestGainEvent* create(engine::Vector3 startPos, engine::Vector3 destPos, int itemType, int eventcount,
                                    std::function<void()> doneCallback);

protected:
    float getCenterPositionAngle() override;
    TLib::BasePool* createItemObject(int itemType, const std::string& poolName) override;
};
