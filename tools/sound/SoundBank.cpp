/*
 * Joins the table of sounds, their recipes and the finished files. Table rows are filtered to
 * sounds, recipes are loaded into one map that also remembers whether each is music, and that flag
 * then picks the renderer and the encoding quality. Checking works the other way: a file is
 * decoded and measured, and its numbers are compared with limits that depend on the row's kind.
 */
#include "tools/sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/sdl/VorbisDecoder.h"
#include "tools/sound/OggEncoder.h"

namespace soundmaker {

using nlohmann::json;

std::vector<SoundRow> soundRows(const std::string& tableText, std::string* error) {
    std::vector<SoundRow> rows;
    json table = json::parse(tableText, nullptr, false);
    if (!table.is_array()) {
        if (error) *error = "the Resource table is not a JSON array";
        return rows;
    }
    for (const auto& r : table) {
        // The type is tested first because value() throws when the key holds something other than
        // the requested type; a row without a path passes here and is dropped by the prefix test.
        if (!r.is_object() || !r.value("path", json("")).is_string()) continue;
        std::string path = r.value("path", std::string());
        if (path.rfind("Sound/", 0) != 0) continue;
        rows.push_back({r.value("id", 0), path, r.value("fileName", std::string())});
    }
    return rows;
}

bool Recipes::load(const std::filesystem::path& dir, std::string* error) {
    for (auto [file, music] : {std::pair{"effects.json", false}, std::pair{"music.json", true}}) {
        std::ifstream in(dir / file);
        if (!in) {
            if (error) *error = "cannot read " + (dir / file).string();
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        json all = json::parse(text.str(), nullptr, false);
        if (!all.is_object()) {
            if (error) *error = (dir / file).string() + " is not a JSON object";
            return false;
        }
        // Both files share one map and music.json is read second, so a name present in both ends
        // up as the music recipe.
        for (auto& [name, recipe] : all.items()) m_recipes[name] = {recipe, music};
    }
    return true;
}

const json* Recipes::find(const std::string& name, bool* music) const {
    auto it = m_recipes.find(name);
    if (it == m_recipes.end()) return nullptr;
    if (music) *music = it->second.second;
    return &it->second.first;
}

std::vector<std::string> Recipes::names() const {
    std::vector<std::string> out;
    for (auto& [name, r] : m_recipes) out.push_back(name);
    return out;
}

Rendered render(const json& recipe, bool music) { return music ? renderMusic(recipe) : renderEffect(recipe); }

std::string encode(const std::string& name, const Rendered& sound, bool music) {
    return encodeOgg(sound, music ? 0.3f : 0.4f, serialOf(name));
}

std::optional<Measure> measureOgg(const std::filesystem::path& file) {
    Measure m;
    std::vector<float> s;
    if (!engine::sdl::decodeVorbisFile(file.string(), m.channels, m.rate, s) || m.rate <= 0) return std::nullopt;
    // The samples are interleaved: 96000 of them in stereo are 48000 frames.
    m.frames = static_cast<int64_t>(s.size()) / m.channels;
    m.seconds = static_cast<double>(m.frames) / m.rate;
    for (float v : s) m.peak = std::max(m.peak, static_cast<double>(std::fabs(v)));
    size_t ch = static_cast<size_t>(m.channels);
    // Steps within 256 frames either side of the seam.
    size_t near = std::min<size_t>(256, static_cast<size_t>(m.frames) / 2) * ch;
    // Starting at ch gives every sample a predecessor in its own channel: in stereo, s[2] is
    // compared with s[0]. Only samples near either end count, so a loud passage in the middle
    // cannot excuse a jump at the seam.
    for (size_t i = ch; i < s.size(); ++i)
        if (i < near || i >= s.size() - near)
            m.largestStep = std::max(m.largestStep, static_cast<double>(std::fabs(s[i] - s[i - ch])));
    if (m.frames > 1)
        for (size_t c = 0; c < ch; ++c)
            m.seamJump = std::max(m.seamJump, static_cast<double>(std::fabs(s[c] - s[s.size() - ch + c])));
    return m;
}

std::vector<std::string> checkSound(const SoundRow& row, const std::filesystem::path& root) {
    std::vector<std::string> out;
    auto file = row.file(root);
    auto m = measureOgg(file);
    // Without measurements no other rule can be tested, so this is the only message returned; the
    // rules below all add to the list.
    if (!m) return {"cannot decode " + file.string()};
    auto fail = [&](const std::string& what) { out.push_back(row.fileName + ": " + what); };
    bool silent = m->peak < 0.05;
    if (silent) fail("silent (peak " + std::to_string(m->peak) + ")");
    if (m->peak >= 0.99) fail("clipped (peak " + std::to_string(m->peak) + ")");
    if (row.music()) {
        if (m->seconds < 30 || m->seconds > 90) fail("lasts " + std::to_string(m->seconds) + " s, not 30-90 s");
        if (m->peak > kMusicPeak * 1.1) fail("louder than music is made (peak " + std::to_string(m->peak) + ")");
        // At the seam the sound moves no more than it does anywhere inside the loop.
        if (m->seamJump > 2 * m->largestStep + 1e-3) fail("jumps at the loop's seam by " + std::to_string(m->seamJump));
    } else {
        if (m->seconds > 3) fail("lasts " + std::to_string(m->seconds) + " s, more than 3 s");
        // A silent file is off the level as well, so it is left out here to be reported once.
        if (!silent && std::fabs(m->peak - kEffectPeak) > 0.12)
            fail("peak " + std::to_string(m->peak) + " is off the effects' level");
    }
    return out;
}

}  // namespace soundmaker
