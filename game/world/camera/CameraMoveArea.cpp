/*
 * Turns the collider's size and offset into four world-space edges, once, at wake. A missing
 * collider gives a zero-size box at the object's own position.
 */
#include "game/world/camera/CameraMoveArea.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

void CameraMoveArea::awake() {
    TLib::Console::assertion(static_cast<bool>(m_collider2D), "m_collider2D is null");
    engine::Vector3 p = transform()->position();
    engine::Vector2 s = m_collider2D ? m_collider2D->size() : engine::Vector2{};
    engine::Vector2 o = m_collider2D ? m_collider2D->offset() : engine::Vector2{};
    m_xMin = p.x - s.x / 2 + o.x;
    m_xMax = p.x + s.x / 2 + o.x;
    m_yMin = p.y - s.y / 2 + o.y;
    m_yMax = p.y + s.y / 2 + o.y;
}
