#pragma once
// The sound maker's synthesiser: renders an effect or a music loop from its
// recipe (tools/sound/*.json) to float samples. Everything is computed here
// from oscillators, a plucked string, filters and an echo; noise comes from a
// seeded generator, so a recipe always renders the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundmaker {

struct Rendered {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved
    int64_t frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Peak levels the maker normalises to: every effect alike, the music below them.
constexpr float kEffectPeak = 0.84f;  // about -1.5 dBFS
constexpr float kMusicPeak = 0.6f;  // the music's limit, about -4.4 dBFS
constexpr double kMusicRms = 0.09;  // the music's loudness, about -21 dBFS

// A recipe of "effects": layers of voices with envelopes, filters and an echo.
Rendered renderEffect(const nlohmann::json& recipe);
// A recipe of "music": a chord loop, bass, chords and a pentatonic melody,
// rendered as a loop whose end joins its start.
Rendered renderMusic(const nlohmann::json& recipe);

// Scales samples so the largest magnitude is peak (silence stays silence).
void normalise(std::vector<float>& samples, float peak);

}  // namespace soundmaker
