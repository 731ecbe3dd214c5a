#pragma once
// Ogg Vorbis files to interleaved float samples (stb_vorbis).
#include <string>
#include <vector>

namespace engine::sdl {

bool decodeVorbisFile(const std::string& file, int& channels, int& frequency, std::vector<float>& samples);

}  // namespace engine::sdl
