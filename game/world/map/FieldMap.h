#pragma once
// The common base of the island, fishing and aquarium maps: an area in world
// units authored on the map, and the set-up, per-frame and disposal hooks the
// map manager calls.
#include "engine/core/Math.h"
#include "engine/scene/Clone.h"

class FieldMap : public engine::Component {
public:
    void Dispose() { Dispose(true); }
    virtual void initialize() {}
    // The map manager drives every map once a frame and late frame; the
    // engine's own update hooks of a map stay unused so nothing runs twice.
    virtual void updateMap() {}
    virtual void lateUpdateMap() {}

    engine::Rect fieldArea() const { return m_fieldArea; }

    engine::Rect m_fieldArea;

protected:
    // true: destroys the map's object and everything under it.
    virtual void Dispose(bool disposing);
};
