/*
 * Passes its entity to dontDestroyOnLoad as soon as it wakes.
 */
#include "framework/core/base/DontDestroyObject.h"

#include "engine/core/Entity.h"

namespace TLib {

void DontDestroyObject::awake() { engine::dontDestroyOnLoad(entity()); }

}  // namespace TLib
