#pragma once
// The game's sounds as the sound maker knows them: the Resource table's sound
// rows, the recipes that make them, and the checks a rendered file must pass.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sound/Synth.h"

namespace soundmaker {

// A Resource row below "Sound/": music lives in "Sound/Bgm", effects elsewhere.
struct SoundRow {
    int id = 0;
    std::string path, fileName;
    bool music() const { return path == "Sound/Bgm"; }
    std::filesystem::path file(const std::filesystem::path& root) const { return root / path / (fileName + ".ogg"); }
};

// The sound rows of a Resource table's JSON text; empty and error set on a bad table.
std::vector<SoundRow> soundRows(const std::string& tableText, std::string* error);

class Recipes {
public:
    // Reads effects.json and music.json from dir; false and error set when one is missing or broken.
    bool load(const std::filesystem::path& dir, std::string* error);
    const nlohmann::json* find(const std::string& name, bool* music) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::pair<nlohmann::json, bool>> m_recipes;
};

// Renders a recipe and encodes it as the committed files are.
Rendered render(const nlohmann::json& recipe, bool music);
std::string encode(const std::string& name, const Rendered& sound, bool music);

// What a decoded sound measures.
struct Measure {
    int rate = 0, channels = 0;
    int64_t frames = 0;
    double seconds = 0, peak = 0;
    // The jump from the last frame to the first, against the largest step near the seam.
    double seamJump = 0, largestStep = 0;
};
std::optional<Measure> measureOgg(const std::filesystem::path& file);

// The rules a sound file of a row breaks (empty when it passes): readable,
// not silent, music 30-90 s below the effects' level whose seam moves no more than
// the sound beside it, effects 3 s or less at the shared peak, nothing clipped.
std::vector<std::string> checkSound(const SoundRow& row, const std::filesystem::path& root);

}  // namespace soundmaker
