/*
 * Forwards to the engine's generator, so repeated calls can give different values.
 */
#include "framework/core/math/MinMax.h"

#include "engine/core/Random.h"

namespace TLib {

float MinMax::value() const { return engine::Random::range(min, max); }

}  // namespace TLib
