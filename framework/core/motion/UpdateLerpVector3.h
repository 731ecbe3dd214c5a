#pragma once
#include "framework/core/motion/UpdateLerp.h"

namespace TLib {
// The vector form of UpdateLerpValue: the same timing, per axis.
using UpdateLerpVector3 = UpdateLerp<engine::Vector3>;
}  // namespace TLib
