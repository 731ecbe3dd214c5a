#pragma once
#include "framework/core/motion/UpdateLerp.h"

namespace TLib {
// A timed linear interpolation of a float, stepped by its owner.
using UpdateLerpValue = UpdateLerp<float>;
}  // namespace TLib
