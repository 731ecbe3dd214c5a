/*
 * A press sets the flags and starts two routines that call the held and stationary callbacks once
 * per frame. Release stops both and leaves the up flag to a third routine, which clears it a frame
 * later through reset.
 */
#include "game/ui/play/UITouchPanel.h"

void UITouchPanel::reset() {
    m_isPointerDown = m_isPointerUp = m_isPointerDowned = m_isPointerStationary = false;
    stopAllRoutines();
    m_coPointerDowned.reset();
    m_coPointerStationary.reset();
}

void UITouchPanel::onPointerDown(engine::ui::PointerEventData& e) {
    // A quick second press can come before coPoinetrUpEnd has run; reset stops that routine, which
    // would otherwise clear the new press.
    reset();
    m_isPointerDown = true;
    m_isPointerDowned = true;
    m_isPointerUp = false;
    if (onPointerDownEvent) onPointerDownEvent(e);
    // The callback may have switched the panel off, so this is checked after it.
    if (!isActiveAndEnabled()) return;
    m_coPointerDowned = startRoutine(coPointerDowned(e));
    m_coPointerStationary = startRoutine(coPointerStationary(e));
}

void UITouchPanel::onPointerUp(engine::ui::PointerEventData& e) {
    m_isPointerUp = true;
    m_isPointerDown = m_isPointerDowned = m_isPointerStationary = false;
    if (onPointerUpEvent) onPointerUpEvent(e);
    if (m_coPointerDowned) stopRoutine(m_coPointerDowned);
    if (m_coPointerStationary) stopRoutine(m_coPointerStationary);
    m_coPointerDowned.reset();
    m_coPointerStationary.reset();
    if (isActiveAndEnabled()) startRoutine(coPoinetrUpEnd());
}

void UITouchPanel::onBeginDrag(engine::ui::PointerEventData& e) {
    m_isPointerStationary = false;
    if (m_coPointerStationary) stopRoutine(m_coPointerStationary);
    m_coPointerStationary.reset();
    if (onBeginDragEvent) onBeginDragEvent(e);
}

void UITouchPanel::onDrag(engine::ui::PointerEventData& e) {
    if (onDragEvent) onDragEvent(e);
}

void UITouchPanel::onEndDrag(engine::ui::PointerEventData& e) {
    if (onEndDragEvent) onEndDragEvent(e);
}

// The event is taken by value because the routine outlives the handler's reference. The first wait
// ends the press edge, and held callbacks begin after the second.
engine::Routine UITouchPanel::coPointerDowned(engine::ui::PointerEventData e) {
    co_await engine::nextFrame();
    m_isPointerDown = false;
    m_isPointerUp = false;
    co_await engine::nextFrame();
    for (;;) {
        if (onPointerDownedEvent) onPointerDownedEvent(e);
        co_await engine::nextFrame();
    }
}

engine::Routine UITouchPanel::coPointerStationary(engine::ui::PointerEventData e) {
    m_isPointerStationary = true;
    co_await engine::nextFrame();
    for (;;) {
        if (onPointerStationaryEvent) onPointerStationaryEvent(e);
        co_await engine::nextFrame();
    }
}

engine::Routine UITouchPanel::coPoinetrUpEnd() {
    co_await engine::nextFrame();
    reset();
}

void UITouchPanel::Dispose(bool disposing) {
    if (disposing) {
        reset();
        // Clearing the callbacks releases whatever they captured.
        onPointerDownEvent = onPointerDownedEvent = onPointerStationaryEvent = onPointerUpEvent = onBeginDragEvent =
            onDragEvent = onEndDragEvent = nullptr;
    }
    TLib::UIPanel::Dispose(disposing);
}
