#pragma once
// Keeps its object across scene loads from the moment it wakes.
#include "engine/core/Component.h"

namespace TLib {

class DontDestroyObject : public engine::Component {
protected:
    void awake() override;
};

}  // namespace TLib
