/*
 * Turns a chest pickup at a world position into a flight of pooled chest pictures across the
 * canvas. The static create converts the start point and the speed to canvas units, fills the base
 * class's data and hands the flight over to TLib::ItemGainEvent. The two overrides supply what the
 * flight needs: the bend angle, and an item taken from the pool and placed under the play window's
 * holder. Both create and createItemObject work out the canvas-to-world scale, so a change to one
 * belongs in the other.
 */
#include "game/ui/chest/UIChestGainEvent.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "framework/core/console/Console.h"
#include "framework/core/graphics/UIHelper.h"
#include "game/data/keys/ePool.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/window/WindowSprites.h"

namespace {
// World units per second, as the flight is tuned against the sea.
constexpr float kMoveSpeed = 8.f;

// Null while the interface manager or its canvas does not exist; both users test for that before
// measuring.
engine::ui::RectTransform* canvasRect() {
    engine::ui::Canvas* canvas = GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
    return canvas ? canvas->entity()->transformAs<engine::ui::RectTransform>() : nullptr;
}

// A short-lived child of the canvas that only carries a position. The caller has to destroy it.
engine::Entity* marker(engine::ui::RectTransform* parent) {
    engine::Entity* e = parent->entity()->createChild("rect");
    engine::ui::RectTransform::of(e)->setAnchoredPosition({0, 0});
    return e;
}
}  // namespace

void UIChestGainItem::awake() { TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null"); }

// An id with no Chest row leaves the picture as it was.
void UIChestGainItem::initialize(int chestId) {
    if (auto* row = GameTableManager::instance()->findRow<ChestRow>(eTable::Chest, chestId))
        WindowSprites::apply(m_imgIcon.get(), row->closeSpriteName);
}

UIChestGainEvent* UIChestGainEvent::create(engine::Vector3 startPos, engine::Vector3 destPos, int itemType,
                                           int eventcount, std::function<void()> doneCallback) {
    engine::ui::RectTransform* canvas = canvasRect();
    engine::Camera* camera = engine::Camera::main();
    // The callback runs eventcount times before create returns: a count of 3 gives three calls and
    // a null result. Callers must have their state ready beforehand and accept null.
    if (!canvas || !camera) {
        // Nothing to fly over: the icons count as arrived.
        for (int i = 0; i < eventcount; ++i)
            if (doneCallback) doneCallback();
        return nullptr;
    }
    engine::Entity* start = marker(canvas);
    engine::Entity* dest = marker(canvas);
    // The start is a point at sea, so it goes through the camera's viewport into canvas
    // coordinates. The destination is already on the interface and is set directly as a position.
    start->transformAs<engine::ui::RectTransform>()->setAnchoredPosition(
        static_cast<engine::Vector2>(
            TLib::UIHelper::viewportToCanvasPosition(canvas, camera->worldToViewportPoint(startPos))));
    dest->transform()->setPosition(destPos);

    // The canvas measures in its own units: the world speed is carried over
    // at the camera's scale, so the flight takes as long as it would at sea.
    const float unitsPerWorld = canvas->rect().size().y / (2.f * camera->orthographicSize());
    Data data;
    data.startObject = start;
    data.destObject = dest;
    // The orthographic size is half the visible height. A canvas 1920 high with a size of 12 gives
    // 1920 / 24 = 80 units per world unit, so the speed becomes 8 * 80 = 640.
    data.moveSpeed = kMoveSpeed * unitsPerWorld;
    data.eventCount = eventcount;
    data.itemType = itemType;
    data.poolName = ePool::UIChestGainItem;
    data.isRotation = false;
    data.rotationSpeed = 0;
    auto* effect = TLib::ItemGainEvent::create<UIChestGainEvent>(data, std::move(doneCallback));
    // The event has taken both positions.
    engine::destroy(start);
    engine::destroy(dest);
    return effect;
}

// A draw of 0 bends the path by 160 degrees, otherwise by -160: two mirrored paths with nothing in
// between.
float UIChestGainEvent::getCenterPositionAngle() { return engine::Random::range(0, 2) == 0 ? 160.f : -160.f; }

TLib::BasePool* UIChestGainEvent::createItemObject(int itemType, const std::string& poolName) {
    const float unitsPerWorld =
        canvasRect() && engine::Camera::main()
            ? canvasRect()->rect().size().y / (2.f * engine::Camera::main()->orthographicSize())
            : 1.f;
    m_centerTRange = {0.2f, 0.3f};
    // Both ends are equal, so the scale does not vary: at 80 canvas units per world unit it is
    // 720.
    m_centerScaleRange = {9.f * unitsPerWorld, 9.f * unitsPerWorld};
    if (!GamePoolManager::isInstantiated()) return nullptr;
    UIPlayWindow* window = MsgTargets::playWindow();
    if (!window || !window->m_gainItemHolder) return nullptr;
    // Popped only once the holder is known to exist, so a missing play window does not take an
    // item out of the pool.
    auto* item = GamePoolManager::instance()->pop<UIChestGainItem>(poolName);
    if (!item) return nullptr;
    item->entity()->setParent(window->m_gainItemHolder.get(), false);
    // A pooled item may still carry the place and scale of its last flight, so both are reset
    // under the new parent.
    item->transform()->setLocalPosition({0, 0, 0});
    item->transform()->setLocalScale({1, 1, 1});
    item->initialize(itemType);
    return item;
}
