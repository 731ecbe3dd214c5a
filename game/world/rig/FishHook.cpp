#include "game/world/rig/FishHook.h"

#include "engine/core/Transform.h"

engine::Vector3 FishHook::position() const { return transform()->position(); }

void FishHook::setColorBySizeType(eFishGradeType type) {
    // Grades outside the enumeration are ignored.
    const int v = static_cast<int>(type);
    if (v >= static_cast<int>(eFishGradeType::Small) && v <= static_cast<int>(eFishGradeType::BigHuge)) m_colorType = type;
}
