#pragma once
// One audio player of the sound manager: the clip path it was last given
// (kept after the sound ends) and its audio source.
#include <string>

#include "engine/core/Component.h"
#include "engine/audio/AudioSource.h"

namespace TLib {

class Speaker : public engine::Component {
public:
    // Takes the audio source already on the entity, or adds one.
    void awake() override;

    std::string filepath;
    engine::AudioSource* sound = nullptr;
};

}  // namespace TLib
