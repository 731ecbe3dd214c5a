#pragma once
// A chest floating on a fishing map. Taking it and its reward come with the
// world; what exists so far is its uid and coming back after its respawn.
#include "engine/core/Component.h"

class ChestObject : public engine::Component {
public:
    int uid() const { return m_uid; }
    void setUid(int uid) { m_uid = uid; }

    // Shows the chest again.
    void respawn();

private:
    int m_uid = 0;
};
