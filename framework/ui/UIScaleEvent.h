#pragma once
// Scale events: zoom in from a first scale to a zoom-in scale, then out to a
// zoom-out scale, on unscaled time. Args: zoom-in time, zoom-out time,
// zoom-in scale factor.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/motion/UpdateLerpVector3.h"
#include "framework/ui/UIEvent.h"

namespace TLib::UIEvent {

class UIScaleEvent : public UIEvent {
public:
    enum eState { ZoomIn = 0, ZoomOut = 1 };

    void initialize(const Args& args) override;
    void initState() override;
    void run(engine::Entity* eventObject, Action callback) override;

    virtual engine::Vector3 getFirstScale(engine::Entity* eventObject);
    virtual engine::Vector3 getZoomInScale(engine::Entity* eventObject);
    virtual engine::Vector3 getZoomOutScale(engine::Entity* eventObject);

protected:
    float m_zoomInTime = 0.f;
    float m_zoomOutTime = 0.f;
    float m_zoomInScale = 1.f;
    engine::Ref<engine::Entity> m_eventObject;
    engine::Vector3 m_firstLocalScale{0, 0, 0};
    engine::Vector3 m_zoomInLocalScale{0, 0, 0};
    engine::Vector3 m_zoomOutLocalScale{0, 0, 0};
    UpdateLerpVector3 m_updater;

private:
    void applyScale(engine::Vector3 v);
    engine::Vector3 currentScale() const;
};

// From nothing up past the object's scale and back to it.
class UIOpenScaleEvent : public UIScaleEvent {
public:
    engine::Vector3 getFirstScale(engine::Entity* eventObject) override;
    engine::Vector3 getZoomInScale(engine::Entity* eventObject) override;
    engine::Vector3 getZoomOutScale(engine::Entity* eventObject) override;
};

// From the object's scale up a little, then down to nothing.
class UICloseScaleEvent : public UIScaleEvent {
public:
    engine::Vector3 getFirstScale(engine::Entity* eventObject) override;
    engine::Vector3 getZoomInScale(engine::Entity* eventObject) override;
    engine::Vector3 getZoomOutScale(engine::Entity* eventObject) override;
};

}  // namespace TLib::UIEvent
