/*
 * Decodes a whole Ogg Vorbis file in one call and writes the caller's outputs only after success,
 * so a failed read leaves them untouched.
 */
#include "engine/audio/sdl/VorbisDecoder.h"

#include <cstdlib>

// The one translation unit that holds the decoder's implementation.
#include <stb/stb_vorbis.h>

namespace engine::sdl {

bool decodeVorbisFile(const std::string& file, int& channels, int& frequency, std::vector<float>& samples) {
    short* data = nullptr;
    int ch = 0, rate = 0;
    int frames = stb_vorbis_decode_filename(file.c_str(), &ch, &rate, &data);
    if (frames <= 0 || !data || ch <= 0) {
        std::free(data);
        return false;
    }
    channels = ch;
    frequency = rate;
    samples.resize(static_cast<size_t>(frames) * ch);
    // Maps 16-bit samples to floats: -32768 becomes -1 and 16384 becomes 0.5.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = data[i] / 32768.f;
    std::free(data);
    return true;
}

}  // namespace engine::sdl
