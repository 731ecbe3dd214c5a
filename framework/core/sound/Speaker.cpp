/*
 * Gives each speaker its entity's audio source when it awakes.
 */
#include "framework/core/sound/Speaker.h"

#include "engine/core/Entity.h"

namespace TLib {

void Speaker::awake() { sound = entity()->getOrAddComponent<engine::AudioSource>(); }

}  // namespace TLib
