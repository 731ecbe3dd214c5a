/*
 * Scales an object in two timed phases run by a state machine: ZoomIn goes from a first scale to
 * an intermediate one, and ZoomOut from there to the final one, after which the event ends.
 * initialize registers the states and reads the times and factor, so it must come before run,
 * which computes the scales and enters ZoomIn. Subclasses shape the effect by overriding the three
 * scale getters; with the base versions the object keeps its scale.
 */
#include "framework/ui/UIScaleEvent.h"

#include <any>

#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/console/Console.h"

namespace TLib::UIEvent {

namespace {
engine::Vector3 scaleOf(engine::Entity* e) { return e ? e->transform()->localScale() : engine::Vector3{1, 1, 1}; }
}  // namespace

void UIScaleEvent::initialize(const Args& args) {
    Console::assertion(!args.empty(), "args is null");
    Console::assertion(args.size() == 3, "invalid scale event args length {0}", args.size());
    initState();
    m_zoomInTime = getArgFloat(args, 0);
    m_zoomOutTime = getArgFloat(args, 1);
    m_zoomInScale = getArgFloat(args, 2);
}

void UIScaleEvent::initState() {
    addStateCase(ZoomIn, StateFunctionCase(
                             [this](const Args&) {
                                 // Applied at once, so that an opening object doesn't keep its
                                 // full size until the first update.
                                 applyScale(m_firstLocalScale);
                                 m_updater.initialize(m_firstLocalScale, m_zoomInLocalScale, m_zoomInTime);
                             },
                             {},
                             [this] {
                                 // The result is only noted inside the updater's callback and
                                 // acted on after it returns, because entering ZoomOut initializes
                                 // this same updater.
                                 bool finished = false;
                                 m_updater.update(engine::Time::unscaledDeltaTime(), [&](bool done, engine::Vector3 v) {
                                     applyScale(v);
                                     finished = done;
                                 });
                                 if (finished) setStateCase(ZoomOut);
                             }));
    // This phase starts from the scale the object has on entry, so it continues without a jump
    // from whatever ZoomIn last applied.
    addStateCase(
        ZoomOut,
        StateFunctionCase(
            [this](const Args&) { m_updater.initialize(currentScale(), m_zoomOutLocalScale, m_zoomOutTime); }, {},
            [this] {
                bool finished = false;
                m_updater.update(engine::Time::unscaledDeltaTime(), [&](bool done, engine::Vector3 v) {
                    applyScale(v);
                    finished = done;
                });
                if (finished) end();
            }));
}

void UIScaleEvent::run(engine::Entity* eventObject, Action callback) {
    UIEvent::run(eventObject, std::move(callback));
    m_eventObject = eventObject;
    // All three scales are read before ZoomIn is entered. For an opening object that entry sets
    // the scale to zero, and targets read afterwards would be zero as well.
    m_firstLocalScale = getFirstScale(eventObject);
    m_zoomInLocalScale = getZoomInScale(eventObject);
    m_zoomOutLocalScale = getZoomOutScale(eventObject);
    setStateCase(ZoomIn);
}

engine::Vector3 UIScaleEvent::getFirstScale(engine::Entity* e) { return scaleOf(e); }
engine::Vector3 UIScaleEvent::getZoomInScale(engine::Entity* e) { return scaleOf(e); }
engine::Vector3 UIScaleEvent::getZoomOutScale(engine::Entity* e) { return scaleOf(e); }

void UIScaleEvent::applyScale(engine::Vector3 v) {
    if (auto* e = m_eventObject.get()) e->transform()->setLocalScale(v);
}
engine::Vector3 UIScaleEvent::currentScale() const { return scaleOf(m_eventObject.get()); }

engine::Vector3 UIOpenScaleEvent::getFirstScale(engine::Entity*) { return {0, 0, 0}; }
// With an object scale of 1 and a factor of 1.1, opening runs from 0 to 1.1 and back to 1.
engine::Vector3 UIOpenScaleEvent::getZoomInScale(engine::Entity* e) { return scaleOf(e) * m_zoomInScale; }
engine::Vector3 UIOpenScaleEvent::getZoomOutScale(engine::Entity* e) { return scaleOf(e); }

engine::Vector3 UICloseScaleEvent::getFirstScale(engine::Entity* e) { return scaleOf(e); }
// With the same numbers, closing runs from 1 to 1.1 and then down to 0.
engine::Vector3 UICloseScaleEvent::getZoomInScale(engine::Entity* e) { return scaleOf(e) * m_zoomInScale; }
engine::Vector3 UICloseScaleEvent::getZoomOutScale(engine::Entity*) { return {0, 0, 0}; }

}  // namespace TLib::UIEvent
