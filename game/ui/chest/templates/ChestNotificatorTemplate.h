#pragma once
// The chest icon row of the play window's top bar, built into the node the
// play window's template gives it.
#include "engine/scene/Templates.h"

class UIPlayChestNotificator;

namespace ChestNotificatorTemplate {
UIPlayChestNotificator* build(engine::Node row);
}
