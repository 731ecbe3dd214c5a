#pragma once
// An interface area whose pointer events become flags that per-frame code
// polls: the press and release edges stay set through the update pass of
// the frame after the event, the held and stationary levels last while the
// pointer is down (a drag ends stationary). Callbacks are called when set.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIPanel.h"

class UITouchPanel : public TLib::UIPanel,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    using Callback = std::function<void(const engine::ui::PointerEventData&)>;

    Callback onPointerDownEvent, onPointerDownedEvent, onPointerStationaryEvent, onPointerUpEvent, onBeginDragEvent,
        onDragEvent, onEndDragEvent;

    bool isPointerDown() const { return m_isPointerDown; }
    bool isPointerUp() const { return m_isPointerUp; }
    bool isPointerDowned() const { return m_isPointerDowned; }
    bool isPointerStationary() const { return m_isPointerStationary; }
    // Where the pointer is, screen pixels.
    engine::Vector2 pointerPosition() const { return engine::ui::Input::pointerPosition(); }

    void onPointerUp(engine::ui::PointerEventData& e) override;
    void onPointerDown(engine::ui::PointerEventData& e) override;
    void onBeginDrag(engine::ui::PointerEventData& e) override;
    void onDrag(engine::ui::PointerEventData& e) override;
    void onEndDrag(engine::ui::PointerEventData& e) override;

    void reset();

protected:
    void Dispose(bool disposing) override;

private:
    engine::Routine coPointerDowned(engine::ui::PointerEventData e);
    engine::Routine coPointerStationary(engine::ui::PointerEventData e);
    engine::Routine coPoinetrUpEnd();

    bool m_isPointerDown = false;
    bool m_isPointerUp = false;
    bool m_isPointerDowned = false;
    bool m_isPointerStationary = false;
    engine::RoutineHandle m_coPointerDowned, m_coPointerStationary;
};
