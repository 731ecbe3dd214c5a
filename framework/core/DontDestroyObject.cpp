/*
 * Hands the whole entity, not just this component, to dontDestroyOnLoad on waking.
 */
#include "framework/core/DontDestroyObject.h"

#include "engine/Entity.h"

namespace TLib {

void DontDestroyObject::awake() { engine::dontDestroyOnLoad(entity()); }

}  // namespace TLib
