#pragma once
// Pointer input through the canvases. One pointer. Every event is ray-cast
// afresh: the front-most raycast target wins (canvases by sorting order,
// then drawing order: later siblings in front); a subtree whose canvas
// group does not block ray casts is skipped. A press goes to the nearest
// down or click handler up from the hit, the release to the pressed target,
// and a click only when released over it; moving past the drag threshold
// starts a drag and cancels the click.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Entity;
}

namespace engine::ui {

class Graphic;

struct PointerEventData {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 pressPosition;
    Vector2 delta;
    Entity* pointerCurrentRaycast = nullptr;  // what this event hit
    Entity* pointerPressRaycast = nullptr;  // what the press hit
    Entity* pointerPress = nullptr;  // the press handler's entity
    Entity* pointerDrag = nullptr;  // the drag handler's entity
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    Entity* entity = nullptr;
    int sortingOrder = 0;
};

// The pointer seen as a touch, frame by frame (the world's drag input reads
// it): Began in the frame it went down, Moved in a frame it moved, Stationary
// while held still, Ended in the frame it went up; no touch after that.
// deltaPosition is this frame's movement in screen pixels. overInterface is
// whether a raycast target of a canvas has lain under it since it began.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    bool overInterface = false;
};

// The input queue the front ends (and tests) write into; dispatched in the
// canvas input phase of the next frame, in order.
class Input {
public:
    static void pointerDown(Vector2 screenPosition);
    static void pointerUp(Vector2 screenPosition);
    static void pointerMove(Vector2 screenPosition);
    // The platform's back action (Escape on desktops).
    static void backKey();
    // Keyboard text for the focused input field (engine/ui/InputField.h):
    // typed characters, the erase key and the submit key.
    static void typeText(const std::string& utf8);
    static void eraseText();
    static void submitText();

    // Whether the back key went down in this frame.
    static bool backKeyDown();
    static Event<>& backKeyPressed();
    static bool isPointerDown();
    // 0 or 1: the one pointer as a touch in this frame.
    static int touchCount();
    static Touch getTouch(int index);
    static Vector2 pointerPosition();
    // Pixels of movement after which a press becomes a drag.
    static float dragThreshold();
    static void setDragThreshold(float pixels);

    // Every raycast target under a screen point, front-most first.
    static std::vector<RaycastResult> raycastAll(Vector2 screenPosition);
    static Entity* raycast(Vector2 screenPosition);
    // A world point of an interface entity as a screen point (for drivers and tests).
    static Vector2 worldToScreen(Entity* entity, Vector3 world);

    // Runs the queued events (the canvas input phase).
    static void dispatch();
    static size_t pendingEvents();
    static void reset();
};

}  // namespace engine::ui
