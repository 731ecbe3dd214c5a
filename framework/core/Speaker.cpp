/*
 * Stores the entity's audio source on waking, adding one if missing.
 */
#include "framework/core/Speaker.h"

#include "engine/Entity.h"

namespace TLib {

void Speaker::awake() { sound = entity()->getOrAddComponent<engine::AudioSource>(); }

}  // namespace TLib
