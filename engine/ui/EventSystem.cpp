/*
 * Turns queued pointer, key and text events into handler calls and into a touch that can be
 * polled. The static Input functions only append to the queue; dispatch() drains it in order,
 * updates the touch, and passes pointer events to processDown, processMove and processUp. These
 * find their targets by ray-casting the entity tree and keep the current press in one shared
 * InputState. Handlers run synchronously inside dispatch() and may queue more events, destroy
 * entities or change components, so targets are read again between calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/testing/ResetRegistry.h"
#include <algorithm>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
enum class Kind { Down, Up, Move, Back, Type, Erase, Submit };
struct Queued {
    Kind kind;
    Vector2 pos;
    std::string text;
};

struct InputState {
    std::deque<Queued> queue;
    bool down = false;
    PointerEventData data;
    // The owners of the current press. The raw pointers in data are rewritten from these by
    // refreshed() before each handler call.
    Ref<Entity> press, pressRaycast, drag;
    Vector2 position;
    uint64_t backFrame = 0;
    // Tells a back press in frame 0 apart from no press at all, since backFrame starts at 0 too.
    bool backSeen = false;
    float dragThreshold = 10.f;
    Event<> backPressed;
    bool touchActive = false;
    Touch touch;
};
InputState& st() {
    static auto* s = new InputState;
    return *s;
}

struct Candidate {
    Graphic* graphic;
    int order;
    size_t seq;
};

// The ray in the space a canvas lays out in.
Vector3 canvasPoint(Canvas* canvas, Vector2 screen) {
    if (canvas && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) {
        Camera* cam = canvas->rootCanvas()->worldCamera();
        if (!cam) cam = Camera::main();
        if (cam) {
            // Depth is the difference along world z alone: a canvas at z 0 seen by a camera at z
            // -10 gives 10.
            float z = canvas->rootCanvas()->transform()->position().z;
            Vector3 camPos = cam->transform()->position();
            return cam->screenToWorldPoint({screen.x, screen.y, z - camPos.z});
        }
    }
    return {screen.x, screen.y, 0};
}

// `hittable`: no group above says blocksRaycasts false (a group that ignores
// its parents starts afresh, so a blocked subtree is still walked for it).
void walk(Entity& e, Canvas* canvas, int order, Vector2 screen, std::vector<Candidate>& out, size_t& seq,
          bool hittable = true) {
    if (e.isDestroyed() || !e.activeInHierarchy()) return;
    const auto groups = e.getComponents<CanvasGroup>();
    // Two passes make the result independent of the order of the groups: a group that both ignores
    // its parents and does not block ray casts still ends as not hittable.
    for (auto* g : groups)
        if (g->enabled() && g->ignoreParentGroups()) hittable = true;
    for (auto* g : groups)
        if (g->enabled() && !g->blocksRaycasts()) hittable = false;
    if (auto* c = e.getComponent<Canvas>(); c && c->enabled()) {
        // The outermost canvas sets the order; a nested one replaces it only with override
        // sorting. Both tests on canvas must come before it is reassigned below.
        if (!canvas || c->overrideSorting()) order = c->sortingOrder();
        if (!canvas) {
            // Done once per outermost canvas, before any rectangle beneath it is tested.
            if (auto* rt = e.transformAs<RectTransform>()) rt->syncTree();
        }
        canvas = c;
    }
    if (canvas) {
        for (auto* g : e.getComponents<Graphic>()) {
            // Counted before the filters, so the number follows the walk: parents before children,
            // earlier siblings before later ones. A higher number lies in front.
            ++seq;
            if (!hittable || !g->enabled() || !g->raycastTarget()) continue;
            auto* rt = e.transformAs<RectTransform>();
            if (!rt || !rt->containsWorldPoint(canvasPoint(canvas, screen))) continue;
            out.push_back({g, order, seq});
        }
        // What a mask clips away is not drawn, so it cannot be hit either.
        if (auto* m = e.getComponent<RectMask2D>(); m && m->enabled())
            if (auto* rt = e.transformAs<RectTransform>(); rt && !rt->containsWorldPoint(canvasPoint(canvas, screen)))
                return;
    }
    // The entity's own graphics were tested before its mask, so a mask that misses the point cuts
    // off only the descendants.
    for (size_t i = 0; i < e.childCount(); ++i) walk(*e.child(i), canvas, order, screen, out, seq, hittable);
}

bool usable(Component* c) { return c && !c->isDestroyed() && c->isActiveAndEnabled(); }

template <class I>
bool hasHandler(Entity* e) {
    for (auto& c : e->components())
        if (usable(c.get()) && dynamic_cast<I*>(c.get())) return true;
    return false;
}

template <class I>
Entity* findHandler(Entity* from) {
    // Starts at the entity itself, so the nearest usable handler wins over those further up. A
    // null start gives null.
    for (Entity* e = from; e; e = e->parent())
        if (!e->isDestroyed() && hasHandler<I>(e)) return e;
    return nullptr;
}

Entity* findPressHandler(Entity* from) {
    for (Entity* e = from; e; e = e->parent())
        if (!e->isDestroyed() && (hasHandler<IPointerDownHandler>(e) || hasHandler<IPointerClickHandler>(e))) return e;
    return nullptr;
}

// Calls every usable handler of interface I on the entity; a handler may destroy things.
template <class I, class F>
void execute(Entity* e, F&& f) {
    if (!e || e->isDestroyed()) return;
    // The components are gathered first because a handler may add or remove some while the calls
    // are under way. Each one is then checked again just before its turn, so one disabled by an
    // earlier handler is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : e->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!usable(c)) continue;
        if (auto* h = dynamic_cast<I*>(c)) {
            try {
                // An exception is logged and swallowed here, so the remaining handlers still run
                // and the caller can finish its own state changes.
                f(*h);
            } catch (...) {
                Log::exception(std::current_exception());
            }
        }
    }
}

// Returns the shared data itself, not a copy: a handler that clears eligibleForClick in
// onPointerUp thereby prevents the click. Changes to the three press and drag pointers are
// overwritten by the next call.
PointerEventData& refreshed() {
    auto& s = st();
    s.data.pointerPress = s.press.get();
    s.data.pointerPressRaycast = s.pressRaycast.get();
    s.data.pointerDrag = s.drag.get();
    return s.data;
}

void processMove(Vector2 pos) {
    auto& s = st();
    // The delta needs the old position, so it is taken before the position is overwritten.
    s.data.delta = pos - s.position;
    s.position = pos;
    s.data.position = pos;
    if (!s.down) return;
    s.data.pointerCurrentRaycast = Input::raycast(pos);
    // Distance is measured from the press, not from the last move: with a threshold of 10, a press
    // at (100, 100) becomes a drag at (106, 108). Moving back does not make the click possible
    // again.
    if (!s.data.dragging && (pos - s.data.pressPosition).magnitude() >= s.dragThreshold) {
        s.data.dragging = true;
        s.data.eligibleForClick = false;
        execute<IBeginDragHandler>(s.drag.get(), [](IBeginDragHandler& h) { h.onBeginDrag(refreshed()); });
    }
    // The move that starts a drag also reports onDrag right after onBeginDrag, unless its delta is
    // zero.
    if (s.data.dragging && s.data.delta.sqrMagnitude() > 0.f)
        execute<IDragHandler>(s.drag.get(), [](IDragHandler& h) { h.onDrag(refreshed()); });
}

void processUp(Vector2 pos) {
    auto& s = st();
    if (!s.down) {
        s.position = pos;
        return;
    }
    // A release at a new place counts as a move first, so a quick press and release far apart can
    // still become a drag and lose its click.
    if (!(pos == s.position)) processMove(pos);
    s.data.position = pos;
    Ref<Entity> hit(Input::raycast(pos));
    s.data.pointerCurrentRaycast = hit.get();
    Entity* press = s.press.get();
    execute<IPointerUpHandler>(press, [](IPointerUpHandler& h) { h.onPointerUp(refreshed()); });
    // Read again because the up handler has just run and may have affected the entity.
    press = s.press.get();
    // The click handler is looked up from the release point, so releasing over a different child
    // of the pressed entity still clicks. A pressed entity with only a down handler gets no click.
    if (press && s.data.eligibleForClick && findHandler<IPointerClickHandler>(hit.get()) == press)
        execute<IPointerClickHandler>(press, [](IPointerClickHandler& h) { h.onPointerClick(refreshed()); });
    if (s.data.dragging) execute<IEndDragHandler>(s.drag.get(), [](IEndDragHandler& h) { h.onEndDrag(refreshed()); });
    // Cleared only after the last handler, since refreshed() reads these fields for every call
    // above.
    s.down = false;
    s.press.reset();
    s.pressRaycast.reset();
    s.drag.reset();
    s.data = PointerEventData{};
    s.data.position = pos;
}

void processDown(Vector2 pos) {
    auto& s = st();
    if (s.down) processUp(s.position);  // a lost release: finish the old press first
    s.down = true;
    s.position = pos;
    s.data = PointerEventData{};
    s.data.position = s.data.pressPosition = pos;
    s.data.eligibleForClick = true;
    Entity* hit = Input::raycast(pos);
    InputField::pointerPressed(hit);  // a press elsewhere ends the edit of the focused field
    s.data.pointerCurrentRaycast = hit;
    s.pressRaycast = hit;
    s.press = findPressHandler(hit);
    Entity* dragTarget = findHandler<IDragHandler>(hit);
    // Used only when no onDrag handler exists anywhere up the tree, so a distant IDragHandler wins
    // over a nearer entity that has only IBeginDragHandler. Begin, drag and end all go to this one
    // entity.
    if (!dragTarget) dragTarget = findHandler<IBeginDragHandler>(hit);
    s.drag = dragTarget;
    execute<IPointerDownHandler>(s.press.get(), [](IPointerDownHandler& h) { h.onPointerDown(refreshed()); });
}
}  // namespace

void Input::pointerDown(Vector2 p) { st().queue.push_back({Kind::Down, p, {}}); }
void Input::pointerUp(Vector2 p) { st().queue.push_back({Kind::Up, p, {}}); }
void Input::pointerMove(Vector2 p) { st().queue.push_back({Kind::Move, p, {}}); }
void Input::backKey() { st().queue.push_back({Kind::Back, {}, {}}); }
void Input::typeText(const std::string& utf8) { st().queue.push_back({Kind::Type, {}, utf8}); }
void Input::eraseText() { st().queue.push_back({Kind::Erase, {}, {}}); }
void Input::submitText() { st().queue.push_back({Kind::Submit, {}, {}}); }

bool Input::backKeyDown() { return st().backSeen && st().backFrame == Time::frameCount(); }
Event<>& Input::backKeyPressed() { return st().backPressed; }
bool Input::isPointerDown() { return st().down; }
int Input::touchCount() { return st().touchActive ? 1 : 0; }
// Other indices yield a default Touch, whose phase is Began, so check touchCount() first.
Touch Input::getTouch(int index) { return index == 0 && st().touchActive ? st().touch : Touch{}; }
Vector2 Input::pointerPosition() { return st().position; }
float Input::dragThreshold() { return st().dragThreshold; }
void Input::setDragThreshold(float px) { st().dragThreshold = px > 0 ? px : 0; }
size_t Input::pendingEvents() { return st().queue.size(); }

std::vector<RaycastResult> Input::raycastAll(Vector2 screen) {
    std::vector<Candidate> found;
    size_t seq = 0;
    auto& world = World::instance();
    std::vector<Ref<Entity>> roots;
    if (Scene* s = world.activeScene())
        for (auto& r : s->roots()) roots.emplace_back(r.get());
    // Persistent roots are walked after the active scene and get higher sequence numbers, so at
    // equal sorting order they lie in front.
    for (auto& r : world.persistentScene().roots()) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Entity* e = r.get()) walk(*e, nullptr, 0, screen, found, seq);
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // Sorting order decides first: order 1 with sequence 2 comes before order 0 with sequence
        // 9.
        return a.order != b.order ? a.order > b.order : a.seq > b.seq;
    });
    std::vector<RaycastResult> out;
    for (auto& c : found) out.push_back({c.graphic, c.graphic->entity(), c.order});
    return out;
}

Entity* Input::raycast(Vector2 screen) {
    auto all = raycastAll(screen);
    return all.empty() ? nullptr : all.front().entity;
}

Vector2 Input::worldToScreen(Entity* entity, Vector3 world) {
    Canvas* canvas = Canvas::canvasOf(entity);
    if (canvas && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) {
        Camera* cam = canvas->rootCanvas()->worldCamera();
        if (!cam) cam = Camera::main();
        if (cam) {
            Vector3 s = cam->worldToScreenPoint(world);
            return {s.x, s.y};
        }
    }
    // Outside world space, canvas coordinates already are screen pixels, matching canvasPoint().
    return {world.x, world.y};
}

void Input::dispatch() {
    auto& s = st();
    // The touch of the last frame: gone once it ended, otherwise held still until an event says more.
    if (s.touchActive && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled))
        s.touchActive = false;
    if (s.touchActive) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
    }
    // Events queued by handlers wait for the next frame.
    size_t n = s.queue.size();
    // The count is fixed beforehand, and the empty check covers a handler that calls reset() and
    // clears the queue midway.
    for (size_t i = 0; i < n && !s.queue.empty(); ++i) {
        Queued q = s.queue.front();
        s.queue.pop_front();
        switch (q.kind) {
            case Kind::Down:
                s.touchActive = true;
                // The touch is set before processDown(), so press handlers that poll it already
                // see the new one.
                s.touch = Touch{0, TouchPhase::Began, q.pos, {}, Input::raycast(q.pos) != nullptr};
                processDown(q.pos);
                break;
            case Kind::Up:
                if (s.touchActive) {
                    // Movement adds up over the frame: a move of 3 pixels and a release 4 further
                    // on report 7.
                    s.touch.deltaPosition = s.touch.deltaPosition + (q.pos - s.touch.position);
                    s.touch.position = q.pos;
                    s.touch.phase = TouchPhase::Ended;
                    s.touch.overInterface = s.touch.overInterface || Input::raycast(q.pos) != nullptr;
                }
                processUp(q.pos);
                break;
            case Kind::Move:
                if (s.touchActive && s.touch.phase != TouchPhase::Ended) {
                    s.touch.deltaPosition = s.touch.deltaPosition + (q.pos - s.touch.position);
                    s.touch.position = q.pos;
                    // Began is kept for the whole frame, even when moves follow; the movement
                    // still shows in deltaPosition.
                    if (s.touch.phase != TouchPhase::Began) s.touch.phase = TouchPhase::Moved;
                    s.touch.overInterface = s.touch.overInterface || Input::raycast(q.pos) != nullptr;
                }
                processMove(q.pos);
                break;
            case Kind::Back:
                s.backSeen = true;
                s.backFrame = Time::frameCount();
                s.backPressed.invoke();
                break;
            case Kind::Type: InputField::typeIntoFocused(q.text); break;
            case Kind::Erase: InputField::eraseInFocused(); break;
            case Kind::Submit: InputField::submitFocused(); break;
        }
    }
}

// Drops a press or drag in progress without calling its up or end-drag handlers.
void Input::reset() {
    auto& s = st();
    s.queue.clear();
    s.down = false;
    s.data = PointerEventData{};
    s.press.reset();
    s.pressRaycast.reset();
    s.drag.reset();
    s.position = {};
    s.backSeen = false;
    s.backFrame = 0;
    s.dragThreshold = 10.f;
    s.backPressed.clear();
    s.touchActive = false;
    s.touch = Touch{};
}
WM_HARNESS_RESET(Input, [] { Input::reset(); });

}  // namespace engine::ui
