#pragma once
// Float samples to an Ogg Vorbis file's bytes (libvorbis). The stream's serial
// number is given and the encoder's settings are fixed, so the same samples
// always give the same bytes.
#include <cstdint>
#include <string>

#include "tools/sound/Synth.h"

namespace soundmaker {

// quality: Vorbis VBR quality, -0.1..1. Empty on an encoder failure.
std::string encodeOgg(const Rendered& sound, float quality, uint32_t serial);

// A serial number of a name (FNV-1a), so each file's stream has its own.
uint32_t serialOf(const std::string& name);

}  // namespace soundmaker
