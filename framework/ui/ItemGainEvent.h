#pragma once
// Gained items flying from a start object to a destination on curved
// paths: each icon waits a short random delay (game time), flies on
// unscaled time, optionally spinning and blending its rectangle size, goes
// back to its pool on arrival, reports, and makes the destination pulse.
// The effect removes itself when every icon has finished. Subclasses make
// the icons.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/pool/BasePool.h"

namespace TLib {

class ItemGainEvent : public engine::Component {
public:
    using Action = std::function<void()>;

    struct Data {
        engine::Ref<engine::Entity> startObject;
        engine::Ref<engine::Entity> destObject;
        float moveSpeed = 0.f;
        int eventCount = 0;
        int itemType = 0;
        std::string poolName;
        bool isRotation = false;
        float rotationSpeed = 0.f;
    };

    template <class T>
    static T* create(const Data& data, Action doneCallback) {
        engine::Entity* e = engine::Entity::create("ItemGainEvent");
        T* effect = e->addComponent<T>();
        effect->initialize(data, std::move(doneCallback));
        return effect;
    }

    virtual void initialize(const Data& data, Action doneCallback);
    int finishedCount() const { return m_finished; }

protected:
    virtual float getCenterPositionAngle();
    virtual BasePool* createItemObject(int /*itemType*/, const std::string& /*poolName*/) { return nullptr; }
    virtual void doneMove();
    virtual void setSizeDelta(engine::Vector2 /*sizeData*/) {}

    Data m_data;
    engine::Vector3 m_destPosition, m_startPosition;
    engine::Vector2 m_destSizeDelta, m_startSizeDelta;
    Action m_doneCallback;
    bool m_isAnimationSizeDelta = false;
    engine::Vector2 m_centerTRange{0.2f, 0.8f};
    engine::Vector2 m_centerScaleRange{0.f, 3.f};
    float m_destObjectMaxScale = 1.2f;
    float m_destObjectScaleV = 5.f;
    engine::Vector2 m_delayRange{0.f, 0.2f};

private:
    engine::Routine coMain();
    engine::Routine coItem();
    engine::Vector3 calcCenterPosition();
    int m_finished = 0;
};

}  // namespace TLib
