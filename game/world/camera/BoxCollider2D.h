#pragma once
// A 2D box of a size around its object's position plus an offset. The
// world's bounds (the island camera's scroll area) are authored as one.
#include "engine/core/Math.h"
#include "engine/scene/Clone.h"

class BoxCollider2D : public engine::Cloneable<BoxCollider2D> {
public:
    engine::Vector2 size() const { return m_size; }
    void setSize(engine::Vector2 s) { m_size = s; }
    engine::Vector2 offset() const { return m_offset; }
    void setOffset(engine::Vector2 o) { m_offset = o; }

private:
    engine::Vector2 m_size{1, 1};
    engine::Vector2 m_offset;
};
