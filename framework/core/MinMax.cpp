/*
 * Each call of value() draws afresh, so two reads can differ.
 */
#include "framework/core/MinMax.h"

#include "engine/Random.h"

namespace TLib {

float MinMax::value() const { return engine::Random::range(min, max); }

}  // namespace TLib
