/*
 * Tests the sound synthesiser, the Ogg encoder and the file checks against both the shipped assets
 * and sounds made up on the spot. The shipped recipes are rendered and encoded again and compared
 * with the committed files, and each row of the resource table is measured and checked against its
 * recipe. Made-up sounds go through a real Ogg file in a temporary folder to show which rule
 * checkSound reports. The remaining tests look at raw rendered samples: loop length and seam, peak
 * level, refused recipes and pitch. Samples are interleaved, so a stereo frame takes two
 * neighbouring entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/testing/Harness.h"
#include "tools/sound/OggEncoder.h"
#include "tools/sound/SoundBank.h"

using namespace soundmaker;
using nlohmann::json;

namespace {

// The source root lies two levels above the test data folder. kAssets is built from this constant,
// so it has to stay below it in the file.
const std::filesystem::path kSource = std::filesystem::path(WM_TEST_DATA).parent_path().parent_path();
const std::filesystem::path kAssets = kSource / "assets" / "Resources";

// A missing file gives an empty string, which then shows up as a failed comparison.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Recipes shippedRecipes() {
    Recipes r;
    std::string error;
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void. After a failed load the recipes are still returned and the lookups in the tests fail.
    EXPECT_TRUE(r.load(kSource / "tools" / "sound", &error)) << error;
    return r;
}

void writeOgg(const std::filesystem::path& file, const Rendered& sound, bool music) {
    std::filesystem::create_directories(file.parent_path());
    std::string bytes = encode(file.stem().string(), sound, music);
    // A fatal failure here leaves only this helper; the calling test carries on.
    ASSERT_FALSE(bytes.empty());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read back at once.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A constant-rate sine of the given length.
Rendered sine(int rate, int channels, double seconds, double freq, float level) {
    Rendered r;
    r.rate = rate;
    r.channels = channels;
    // Counts frames, not samples: 31 s at 8000 Hz is 248000 frames, which in stereo makes 496000
    // entries.
    auto n = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            r.samples.push_back(level * static_cast<float>(std::sin(2 * 3.14159265358979 * freq * i / rate)));
    return r;
}

}  // namespace

TEST(SoundMaker, TheRecipesRemakeTheCommittedFilesByteForByte) {
    auto recipes = shippedRecipes();
    for (const char* name : {"SeGetCoin", "SeBite", "SeInWater"}) {
        // Starts as true so that the EXPECT_FALSE below proves that find() set it.
        bool music = true;
        const json* recipe = recipes.find(name, &music);
        ASSERT_NE(recipe, nullptr) << name;
        EXPECT_FALSE(music);
        std::string made = encode(name, render(*recipe, music), music);
        EXPECT_EQ(made, readFile(kAssets / "Sound" / "SE" / (std::string(name) + ".ogg")))
            << name << ": run wavemoor-tool sound make after changing a recipe or the synthesiser";
        // The comparison sees a change: one semitone up no longer makes the same file.
        json changed = *recipe;
        // Layers without a freq have no pitch to raise, so their bandpass is moved instead, from
        // 1000 when the recipe gives none. The factor 1.0595 is about the twelfth root of two.
        for (auto& layer : changed["layers"])
            if (layer.contains("freq")) layer["freq"] = layer["freq"].get<double>() * 1.0595;
            else layer["bandpass"] = layer.value("bandpass", 1000.0) * 1.0595;
        EXPECT_NE(encode(name, render(changed, false), false), made) << name;
    }
}

TEST(SoundMaker, EveryResourceSoundRowHasARecipeAndAFileThatPassesTheChecks) {
    std::string error;
    auto rows = soundRows(readFile(kAssets / "Table" / "ResourceTable.json"), &error);
    ASSERT_TRUE(error.empty()) << error;
    auto recipes = shippedRecipes();
    int music = 0, effects = 0;
    // Each starts at the opposite end of the range, so the first track and the first effect
    // replace it.
    double loudestMusic = 0, quietestEffect = 1;
    std::set<std::string> keys;
    for (const auto& row : rows) {
        bool isMusic = false;
        const json* recipe = recipes.find(row.fileName, &isMusic);
        ASSERT_NE(recipe, nullptr) << row.fileName;
        // The recipe and the table must agree on whether a sound is music, because the flag from
        // find() decides how it is rendered and the row decides how it is checked.
        EXPECT_EQ(isMusic, row.music()) << row.fileName;
        auto problems = checkSound(row, kAssets);
        for (auto& p : problems) ADD_FAILURE() << p;
        auto m = measureOgg(row.file(kAssets));
        // Fatal, because m is dereferenced from here on.
        ASSERT_TRUE(m) << row.fileName;
        (row.music() ? music : effects)++;
        // The length the game reads from the Ogg header is the decoded one.
        auto clip = engine::AudioClip::loadFile(row.file(kAssets));
        ASSERT_NE(clip, nullptr) << row.fileName;
        EXPECT_EQ(clip->samples(), m->frames) << row.fileName;
        if (row.music()) {
            EXPECT_EQ(m->channels, 2) << row.fileName;
            // A recipe without a tempo reads as 0 and fails the range check; the default of 80
            // used for the bar length below would hide that.
            double bpm = recipe->value("bpm", 0.0);
            EXPECT_TRUE(bpm >= 70 && bpm <= 100) << row.fileName << " at " << bpm << " bpm";
            // A key and mode of its own per track.
            std::string key = std::to_string(recipe->value("root", 0) % 12) + " " + recipe->value("mode", "");
            // insert() returns false for a key already in the set. The root is taken modulo 12, so
            // roots an octave apart count as the same key: 57 and 69 both give 9.
            EXPECT_TRUE(keys.insert(key).second) << row.fileName << " shares its key " << key;
            // Whole bars and not a frame more, or the loop would stumble at its seam.
            double bar = 4 * 60.0 / recipe->value("bpm", 80.0);
            // With the defaults, a bar at 80 bpm lasts 3 s, so 16 bars are 48 s, or 1536000 frames
            // at 32000 Hz.
            EXPECT_EQ(m->frames, std::llround(recipe->value("bars", 16) * bar * recipe->value("rate", 32000)))
                << row.fileName;
            loudestMusic = std::max(loudestMusic, m->peak);
        } else {
            EXPECT_EQ(m->channels, 1) << row.fileName;
            quietestEffect = std::min(quietestEffect, m->peak);
        }
    }
    // Fixed totals: adding or removing a sound row in the table means changing these numbers too.
    EXPECT_EQ(music, 7);
    EXPECT_EQ(effects, 27);
    EXPECT_LT(loudestMusic, quietestEffect) << "music sits below the effects";
}

// Files that break a rule, each reported for that rule.
TEST(SoundMaker, TheCheckReportsEachBrokenRule) {
    engine::testing::Harness h;
    auto root = h.dataDir() / "sounds";
    // A gain of zero gives a layer that has a length but no signal.
    json silent = {{"layers", {{{"wave", "sine"}, {"dur", 0.2}, {"gain", 0.0}}}}};
    json tooLong = {{"layers", {{{"wave", "triangle"}, {"freq", 220}, {"dur", 3.5}}}}};
    // The same layer as tooLong, shortened from 3.5 s to 0.4 s, so length is the one difference
    // between the failing and the passing case.
    json good = tooLong;
    good["layers"][0]["dur"] = 0.4;
    // 31 s of a tone that stops mid-cycle: the end does not join the start.
    Rendered cut = sine(8000, 2, 31, 441.3, 0.3f);
    // 440 Hz over 31 s makes 13640 full cycles, while 441.3 Hz makes 13680.3 and so stops about a
    // third of the way into one.
    Rendered joined = sine(8000, 2, 31, 440, 0.3f);  // whole cycles: it loops cleanly
    Rendered shortMusic = sine(8000, 2, 10, 440, 0.3f);
    // The level of 0.3 passes for the music above but is reported for an effect, so the two kinds
    // are held to different levels.
    Rendered quietEffect = sine(44100, 1, 0.5, 440, 0.3f);
    Rendered loudMusic = sine(8000, 2, 31, 440, 0.8f);
    struct Case {
        std::string path, name;
        Rendered sound;
        const char* expected;  // nullptr: passes
    } cases[] = {
        {"Sound/SE", "Silent", renderEffect(silent), "silent"},
        {"Sound/SE", "TooLong", renderEffect(tooLong), "more than 3 s"},
        {"Sound/SE", "Quiet", quietEffect, "off the effects' level"},
        {"Sound/SE", "Good", renderEffect(good), nullptr},
        {"Sound/Bgm", "Cut", cut, "seam"},
        {"Sound/Bgm", "Joined", joined, nullptr},
        {"Sound/Bgm", "Short", shortMusic, "not 30-90 s"},
        {"Sound/Bgm", "Loud", loudMusic, "louder than music"},
    };
    for (auto& c : cases) {
        SoundRow row{1, c.path, c.name};
        writeOgg(row.file(root), c.sound, row.music());
        auto problems = checkSound(row, root);
        std::string all;
        for (auto& p : problems) all += p + "\n";
        if (!c.expected) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << all;
        } else {
            // Exactly one problem is expected, so each sound must break its own rule and no other.
            // A new rule in checkSound may call for changes to these samples.
            EXPECT_EQ(problems.size(), 1u) << c.name << ": " << all;
            EXPECT_NE(all.find(c.expected), std::string::npos) << c.name << ": " << all;
        }
    }
    SoundRow missing{1, "Sound/SE", "Missing"};
    EXPECT_EQ(checkSound(missing, root).size(), 1u);
    // Opening a stream does not create folders; this relies on writeOgg having made Sound/SE in
    // the loop above.
    std::ofstream(SoundRow{1, "Sound/SE", "NotOgg"}.file(root)) << "RIFF and nothing else";
    auto notOgg = checkSound({1, "Sound/SE", "NotOgg"}, root);
    // Fatal, because the first entry is read on the next line.
    ASSERT_EQ(notOgg.size(), 1u);
    EXPECT_NE(notOgg[0].find("cannot decode"), std::string::npos);
}

TEST(SoundMaker, MusicIsALoopOfWholeBarsWhoseEndJoinsItsStart) {
    // Two bars at 120 bpm; the pad's release and the echo ring past the end.
    json recipe = {
        {"bpm", 120},
        {"root", 57},
        {"mode", "minor"},
        {"chords", {1, 6}},
        {"bars", 2},
        {"rate", 8000},
        {"echo", {{"beats", 1}, {"feedback", 0.4}, {"mix", 0.5}}},
        {"parts",
         {{{"part", "pad"},
           {"send", 0.5},
           {"legato", 1.0},
           {"voice", {{"wave", "triangle"}, {"attack", 0.2}, {"release", 1.5}}}},
          {{"part", "melody"}, {"notes", "0 _ 2 . 4 _ 3 . 1 2 3 4 5 _ _ _"}, {"voice", {{"wave", "pluck"}}}}}}};
    Rendered r = renderMusic(recipe);
    ASSERT_EQ(r.channels, 2);
    // A beat lasts half a second at 120 bpm, so eight beats are 4 s, or 32000 frames. The ringing
    // release and echo must not lengthen the result.
    EXPECT_EQ(r.frames(), 2 * 4 * 8000 / 2) << "two bars of four beats at two beats a second";
    // The byte-for-byte comparison of the shipped files depends on this: rendering must not use a
    // random seed that changes between calls.
    EXPECT_EQ(renderMusic(recipe).samples, r.samples) << "the same recipe renders the same samples";
    // The last frame runs on into the first as smoothly as neighbouring frames do.
    double step = 0;
    // Compares entries two apart, which belong to the same channel, and keeps the largest jump
    // within the first 256 frames as the measure of a normal step.
    for (size_t i = 2; i < 512; ++i)
        step = std::max(step, static_cast<double>(std::fabs(r.samples[i] - r.samples[i - 2])));
    // Index of the first channel's sample in the last frame, to be compared with entry 0 of the
    // same channel.
    size_t last = r.samples.size() - 2;
    // The pad has an attack of 0.2 s, so a start well away from zero shows that the tail was
    // folded back and not cut off.
    EXPECT_GT(std::fabs(r.samples[0]), 0.01f) << "the release of the last bar sounds at the start";
    EXPECT_LE(std::fabs(r.samples[0] - r.samples[last]), 2 * step);
    float peak = 0;
    for (float s : r.samples) peak = std::max(peak, std::fabs(s));
    // The small allowance is for float rounding.
    EXPECT_LE(peak, kMusicPeak + 1e-6f);
}

TEST(SoundMaker, EffectsAreNormalisedToOnePeakAndRecipeErrorsAreRefused) {
    // The two gains lie far apart, 0.05 and 9.0, yet both recipes must come out at the same peak.
    json quiet = {{"layers", {{{"wave", "square"}, {"freq", 300}, {"dur", 0.1}, {"gain", 0.05}}}}};
    json loud = {{"layers", {{{"wave", "noise"}, {"dur", 0.1}, {"gain", 9.0}}}}};
    for (const json& recipe : {quiet, loud}) {
        Rendered r = renderEffect(recipe);
        float peak = 0;
        for (float s : r.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_FLOAT_EQ(peak, kEffectPeak);
        // An effect that stopped at full level would end in a click.
        EXPECT_LT(std::fabs(r.samples.back()), 1e-3f) << "it ends faded out";
    }
    json badWave = {{"layers", {{{"wave", "kazoo"}}}}};
    EXPECT_THROW(renderEffect(badWave), std::runtime_error);
    // Three chords do not go evenly into four bars, and the recipe must be refused.
    json badBars = {{"chords", {1, 4, 5}}, {"bars", 4}, {"parts", json::array()}};
    EXPECT_THROW(renderMusic(badBars), std::runtime_error);
}

// Each voice sounds at the pitch asked for (the plucked string too, whose
// period is a fractional delay): the period found by autocorrelation.
TEST(SoundMaker, TheVoicesSoundAtTheirPitch) {
    for (const char* wave : {"sine", "triangle", "square", "saw", "pluck", "mallet"}) {
        for (double freq : {196.0, 440.0, 659.25}) {
            json recipe = {{"layers", {{{"wave", wave}, {"freq", freq}, {"dur", 0.5}, {"release", 0.05}}}}};
            Rendered r = renderEffect(recipe);
            const auto& s = r.samples;
            // The correlation reads past sample 6000 by up to one lag. At 44100 Hz the longest
            // lag, for 196 Hz, is 315, so 8000 samples leave room.
            ASSERT_GT(s.size(), 8000u);
            auto corr = [&](int lag) {
                double sum = 0;
                // The window starts at sample 2000 to leave out the onset, where the level is
                // still changing.
                for (size_t i = 2000; i < 6000; ++i) sum += static_cast<double>(s[i]) * s[i + static_cast<size_t>(lag)];
                return sum;
            };
            // The first lag past the zero lag's lobe where the correlation peaks.
            int lo = static_cast<int>(r.rate / freq * 0.6), hi = static_cast<int>(r.rate / freq * 1.4);
            // The range runs from 0.6 to 1.4 of the expected period, so twice the period, where
            // the correlation peaks again, cannot be picked.
            int best = lo;
            for (int lag = lo; lag <= hi; ++lag)
                if (corr(lag) > corr(best)) best = lag;
            // Fits a parabola through the best lag and its neighbours to find the peak between
            // whole samples. For values 8, 10 and 9 it lies 0.17 after the middle one. At 44100 Hz
            // a tone of 659.25 Hz has a period of about 66.9 samples, so an error of half a sample
            // would be 0.75 %, more than the 0.4 % allowed below.
            double a = corr(best - 1), b = corr(best), c = corr(best + 1);
            double period = best + 0.5 * (a - c) / (a - 2 * b + c);
            EXPECT_NEAR(r.rate / period, freq, freq * 0.004) << wave << " at " << freq;
        }
    }
}
