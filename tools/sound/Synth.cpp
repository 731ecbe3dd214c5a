/*
 * Renders JSON recipes to float samples: mono one-shot effects and stereo looping music. Both read
 * voice settings, build notes from an oscillator or a plucked string, shape them with filters and
 * an envelope, and add them to a mix at their start times. Effects then get an optional echo, a
 * trimmed and faded end and a fixed peak; music gets panning, an echo bus and a tail folded back
 * onto the loop's start. Noise is seeded from the recipe and the layer's or part's position, so it
 * repeats on each run.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace soundmaker {

using nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: small, seeded, the same on every machine.
class Noise {
public:
    // Zero is the one state xorshift never leaves, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state / 2147483648.0 - 1.0);
    }

private:
    uint32_t m_state;
};

// A state-variable filter (trapezoidal form: stable at any cutoff below Nyquist).
class Svf {
public:
    void set(double cutoff, double q, int rate) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of the rate: 19845 Hz at 44100.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        double g = std::tan(kPi * cutoff / rate);
        m_k = 1.0 / std::max(q, 0.05);
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    // Low, band and high outputs of one step.
    void step(double v0, double& low, double& band, double& high) {
        double v3 = v0 - m_ic2;
        double v1 = m_a1 * m_ic1 + m_a2 * v3;
        double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        // The two integrator states carry the filter from sample to sample and survive set(), so
        // the cutoff can change in mid-note without a restart.
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        low = v2;
        band = v1;
        high = v0 - m_k * v1 - v2;
    }

private:
    double m_k = 1, m_a1 = 0, m_a2 = 0, m_a3 = 0, m_ic1 = 0, m_ic2 = 0;
};

double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double num(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string str(const json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// One voice's settings: a waveform, its envelope and its filters.
struct Voice {
    std::string wave = "sine";
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
    double gain = 1.0, detune = 0.0, duty = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double lowpass = 0, highpass = 0, bandpass = 0, q = 0.707, sweep = 1.0;
    double damp = 0.5, feedback = 0.996, bright = 1.0;  // the plucked string
    std::vector<std::array<double, 3>> formants;  // frequency, q, gain

    static Voice from(const json& j) {
        Voice v;
        v.wave = str(j, "wave", v.wave);
        // The envelope divides by attack, decay and release, all in seconds, so each has a floor
        // above zero.
        v.attack = std::max(num(j, "attack", v.attack), 0.002);
        v.decay = std::max(num(j, "decay", v.decay), 0.001);
        v.sustain = num(j, "sustain", v.sustain);
        v.release = std::max(num(j, "release", v.release), 0.003);
        v.gain = num(j, "gain", v.gain);
        v.detune = num(j, "detune", v.detune);
        v.duty = num(j, "duty", v.duty);
        if (auto it = j.find("vibrato"); it != j.end() && it->is_array() && it->size() == 2) {
            v.vibratoRate = (*it)[0].get<double>();
            v.vibratoDepth = (*it)[1].get<double>();
        }
        v.lowpass = num(j, "lowpass", 0);
        v.highpass = num(j, "highpass", 0);
        v.bandpass = num(j, "bandpass", 0);
        v.q = num(j, "q", v.q);
        v.sweep = num(j, "sweep", 1.0);
        v.damp = num(j, "damp", v.damp);
        v.feedback = num(j, "feedback", v.feedback);
        v.bright = num(j, "bright", v.bright);
        if (auto it = j.find("formants"); it != j.end() && it->is_array())
            for (auto& f : *it) v.formants.push_back({f[0].get<double>(), f[1].get<double>(), f[2].get<double>()});
        return v;
    }
};

// Level of a note at t seconds, with dur the moment it is let go. The release starts from the
// level actually reached, so a short note does not jump: with attack 0.01 and dur 0.005 it falls
// from 0.5, and halfway through the release a quarter of that is left.
double envelope(const Voice& v, double t, double dur) {
    auto held = [&](double at) {
        if (at < v.attack) return at / v.attack;
        double d = (at - v.attack) / v.decay;
        // After one decay time about 5 percent of the way from full level to sustain is left,
        // since exp(-3) is near 0.05.
        return v.sustain + (1.0 - v.sustain) * std::exp(-3.0 * d);
    };
    if (t < dur) return held(t);
    double r = (t - dur) / v.release;
    return r >= 1.0 ? 0.0 : held(dur) * (1.0 - r) * (1.0 - r);
}

// Renders one note of a voice: freq gliding exponentially to toFreq over dur,
// then the release. Returns dur + release seconds of samples.
std::vector<float> renderNote(const Voice& v, double freq, double toFreq, double dur, int rate, Noise& noise) {
    size_t n = static_cast<size_t>(std::ceil((dur + v.release) * rate));
    std::vector<float> out(n);
    std::vector<double> raw(n);
    // The string takes its pitch from freq alone: toFreq, vibrato and detune have no effect on
    // this branch.
    if (v.wave == "pluck") {
        // Karplus-Strong: a noise burst circulating in a delay line as long as one period.
        double period = rate / freq - v.damp;
        std::vector<double> line(static_cast<size_t>(period) + 4);
        double smooth = 0;
        for (auto& s : line) {
            smooth += v.bright * (noise.next() - smooth);
            s = smooth;
        }
        size_t len = line.size();
        // Averaging with weight damp adds about damp samples of delay to the loop, hence the
        // shortened period. At 44100 Hz, 440 Hz and damp 0.5 it is 99.73 samples: whole is 99, and
        // the fraction 0.73 blends the outputs 99 and 100 samples back, which allows pitches
        // between whole-sample lengths.
        double frac = period - std::floor(period);
        size_t whole = static_cast<size_t>(std::floor(period));
        // The delay line is the output itself: y[n] = fb * mix(y[n-P], y[n-P-1]).
        std::vector<double> y(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            double excite = i < len ? line[i] : 0.0;
            auto at = [&](size_t back) { return i >= back ? y[i - back] : 0.0; };
            double a = at(whole) * (1 - frac) + at(whole + 1) * frac;
            double b = at(whole + 1) * (1 - frac) + at(whole + 2) * frac;
            // Each trip round the loop mixes in a copy one sample older, which wears down high
            // harmonics faster than low ones; feedback below 1 makes the whole string fade.
            y[i] = excite + v.feedback * ((1 - v.damp) * a + v.damp * b);
            raw[i] = y[i];
        }
    } else {
        double phase = 0, phase2 = 0;
        double ratio = toFreq / freq;
        double det = std::pow(2.0, v.detune / 1200.0);
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / rate;
            // Equal times cover equal musical intervals: from 440 to 880 Hz the halfway pitch is
            // 622 Hz. After dur the pitch stays at the target while the release fades.
            double f = freq * std::pow(ratio, std::min(t / dur, 1.0));
            if (v.vibratoDepth != 0) f *= std::pow(2.0, v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t) / 12.0);
            double dt = f / rate;
            auto wave = [&](double ph, double step) -> double {
                if (v.wave == "sine") return std::sin(2 * kPi * ph);
                if (v.wave == "triangle") return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
                if (v.wave == "saw") return 2 * ph - 1 - polyBlep(ph, step);
                if (v.wave == "square") {
                    // A square jumps twice per period, up at phase 0 and down at duty, so each
                    // edge gets its own correction, the second with the phase measured from duty.
                    // With duty 0.25 the plain wave averages -0.5, and the last term takes that
                    // away.
                    double s = ph < v.duty ? 1.0 : -1.0;
                    s += polyBlep(ph, step);
                    double p2 = ph - v.duty;
                    if (p2 < 0) p2 += 1.0;
                    // Less the offset a duty other than a half gives.
                    return s - polyBlep(p2, step) - (2 * v.duty - 1);
                }
                if (v.wave == "mallet")
                    return std::sin(2 * kPi * ph) +
                           0.3 * std::exp(-t * 14) * std::sin(2 * kPi * std::fmod(ph * 4, 1.0));
                if (v.wave == "noise") return noise.next();
                throw std::runtime_error("unknown wave: " + v.wave);
            };
            double s = wave(phase, dt);
            if (v.detune != 0) s = 0.5 * (s + wave(phase2, dt * det));
            raw[i] = s;
            phase += dt;
            phase -= std::floor(phase);
            phase2 += dt * det;
            phase2 -= std::floor(phase2);
        }
    }
    if (!v.formants.empty()) {
        std::vector<Svf> bank(v.formants.size());
        for (size_t k = 0; k < bank.size(); ++k) bank[k].set(v.formants[k][0], v.formants[k][1], rate);
        for (size_t i = 0; i < n; ++i) {
            double sum = 0, lo, bd, hi;
            for (size_t k = 0; k < bank.size(); ++k) {
                bank[k].step(raw[i], lo, bd, hi);
                sum += v.formants[k][2] * bd;
            }
            raw[i] = sum;
        }
    }
    // The filters, their cutoff moving by the sweep factor over the note.
    auto filter = [&](double cutoff, int kind) {
        if (cutoff <= 0) return;
        Svf f;
        double total = dur + v.release;
        for (size_t i = 0; i < n; ++i) {
            // Coefficients are renewed every 16 samples, as they cost a power and a tangent. With
            // lowpass 4000 and sweep 0.25 the cutoff is 2000 halfway and nears 1000 at the end of
            // the release.
            if (i % 16 == 0) {
                double t = static_cast<double>(i) / rate;
                f.set(cutoff * std::pow(v.sweep, std::min(t / total, 1.0)), kind == 2 ? v.q : 0.707, rate);
            }
            double lo, bd, hi;
            f.step(raw[i], lo, bd, hi);
            raw[i] = kind == 0 ? lo : kind == 1 ? hi : bd;
        }
    };
    // A plucked string's burst and narrow pulses leave an offset: block what is below 20 Hz.
    {
        double pole = 1.0 - 2 * kPi * 20.0 / rate, x1 = 0, y1 = 0;
        for (size_t i = 0; i < n; ++i) {
            double y = raw[i] - x1 + pole * y1;
            x1 = raw[i];
            y1 = y;
            raw[i] = y;
        }
    }
    // A cutoff of 0 skips a filter, and the sweep acts on all three; only the bandpass takes the
    // voice's q.
    filter(v.highpass, 1);
    filter(v.lowpass, 0);
    filter(v.bandpass, 2);
    // The envelope comes after the filters, so their ringing fades to nothing at the note's end
    // rather than being cut off.
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(raw[i] * v.gain * envelope(v, static_cast<double>(i) / rate, dur));
    return out;
}

void addAt(std::vector<float>& into, const std::vector<float>& note, int64_t start, float gain) {
    if (start < 0) return;
    if (into.size() < static_cast<size_t>(start) + note.size()) into.resize(static_cast<size_t>(start) + note.size());
    for (size_t i = 0; i < note.size(); ++i) into[static_cast<size_t>(start) + i] += note[i] * gain;
}

// A feedback echo: the dry signal (unless wetOnly) plus delayed, fading copies.
void echo(std::vector<float>& s, int delay, double feedback, double mix, bool wetOnly = false) {
    if (delay <= 0) return;
    std::vector<float> line(s.size(), 0.f);
    // The line stores the input plus its own delayed output. With feedback 0.3 and mix 0.4 a
    // single 1 comes back as 0.4, 0.12 and 0.036, one delay apart. Echoes past the buffer's end
    // are lost, so callers provide the room.
    for (size_t i = 0; i < s.size(); ++i) {
        float e = i >= static_cast<size_t>(delay) ? line[i - delay] : 0.f;
        line[i] = s[i] + static_cast<float>(feedback) * e;
        s[i] = (wetOnly ? 0.f : s[i]) + static_cast<float>(mix) * e;
    }
}

uint32_t seedOf(const json& recipe, size_t index) {
    uint32_t seed = static_cast<uint32_t>(num(recipe, "seed", 20261228));
    return seed * 2654435761u + static_cast<uint32_t>(index) * 40503u + 1u;
}

// Semitones of the modes' scales.
const std::vector<int>& scaleOf(const std::string& mode) {
    static const std::vector<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10},
        dorian{0, 2, 3, 5, 7, 9, 10}, mixolydian{0, 2, 4, 5, 7, 9, 10};
    if (mode == "minor") return minor;
    if (mode == "dorian") return dorian;
    if (mode == "mixolydian") return mixolydian;
    if (mode == "major") return major;
    throw std::runtime_error("unknown mode: " + mode);
}

int scaleStep(const std::vector<int>& scale, int index) {
    int n = static_cast<int>(scale.size());
    // Division has to round down for negative indexes too, or the index into scale would be
    // negative. In major, index 9 gives 4 + 12 = 16 and index -1 gives 11 - 12 = -1.
    int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
    return scale[static_cast<size_t>(index - octave * n)] + 12 * octave;
}

double midiFreq(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Tokens of a pattern: a number, "." a rest, "_" holding the note before.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == ' ' || c == '|') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

}  // namespace

void normalise(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    if (top <= 0) return;
    float g = peak / top;
    for (float& s : samples) s *= g;
}

Rendered renderEffect(const json& recipe) {
    Rendered r;
    r.rate = static_cast<int>(num(recipe, "rate", 44100));
    r.channels = 1;
    std::vector<float> mix;
    const json& layers = recipe.at("layers");
    for (size_t li = 0; li < layers.size(); ++li) {
        const json& l = layers[li];
        Voice v = Voice::from(l);
        // One generator serves all repeats of a layer, so repeated noise bursts differ from each
        // other.
        Noise noise(seedOf(recipe, li));
        double freq = num(l, "freq", 440), to = num(l, "to", freq);
        double dur = num(l, "dur", 0.1), at = num(l, "at", 0), every = num(l, "every", dur);
        double repeatGain = num(l, "repeatGain", 1.0);
        std::vector<double> steps;
        if (auto it = l.find("steps"); it != l.end())
            for (auto& s : *it) steps.push_back(s.get<double>());
        // A steps list sets the number of notes and overrides repeat: steps 0, 4, 7 on 440 Hz play
        // 440, 554 and 659 Hz, by default back to back, because every falls back to dur.
        int repeats = steps.empty() ? static_cast<int>(num(l, "repeat", 1)) : static_cast<int>(steps.size());
        for (int k = 0; k < repeats; ++k) {
            double shift = steps.empty() ? 1.0 : std::pow(2.0, steps[static_cast<size_t>(k)] / 12.0);
            auto note = renderNote(v, freq * shift, to * shift, dur, r.rate, noise);
            addAt(mix, note, static_cast<int64_t>(std::llround((at + k * every) * r.rate)),
                  static_cast<float>(std::pow(repeatGain, k)));
        }
    }
    if (auto it = recipe.find("echo"); it != recipe.end()) {
        double delay = num(*it, "delay", 0.1), fb = num(*it, "feedback", 0.3);
        // Room for the echoes to die away (to a thousandth).
        double tail = delay * std::ceil(std::log(0.001) / std::log(std::max(fb, 0.01)));
        // With delay 0.1 and feedback 0.3 six passes are needed to fall below a thousandth, so 0.6
        // s is added.
        mix.resize(mix.size() + static_cast<size_t>(tail * r.rate));
        echo(mix, static_cast<int>(delay * r.rate), fb, num(*it, "mix", 0.4));
    }
    // Trailing near-silence goes; a short fade ends it without a click.
    float top = 0;
    for (float s : mix) top = std::max(top, std::fabs(s));
    size_t end = mix.size();
    while (end > 0 && std::fabs(mix[end - 1]) < top * 1e-3f) --end;
    mix.resize(std::min(end + static_cast<size_t>(r.rate / 100), mix.size()));
    size_t fade = std::min(mix.size(), static_cast<size_t>(r.rate / 100));
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / fade;
    // Comes last, because the fade may have lowered the peak.
    normalise(mix, kEffectPeak);
    r.samples = std::move(mix);
    return r;
}

Rendered renderMusic(const json& recipe) {
    Rendered r;
    r.rate = static_cast<int>(num(recipe, "rate", 32000));
    r.channels = 2;
    double bpm = num(recipe, "bpm", 80);
    // Seconds per eighth note: at 80 bpm 0.375, so a bar of eight lasts 3 s and 16 bars 48 s.
    double eighth = 30.0 / bpm;
    int bars = static_cast<int>(num(recipe, "bars", 16));
    double root = num(recipe, "root", 60);
    const auto& scale = scaleOf(str(recipe, "mode", "major"));
    bool minorish = scale[2] == 3;
    static const std::vector<int> majorPenta{0, 2, 4, 7, 9}, minorPenta{0, 3, 5, 7, 10};
    const auto& penta = minorish ? minorPenta : majorPenta;
    std::vector<int> chords = recipe.at("chords").get<std::vector<int>>();
    int chordBars = static_cast<int>(num(recipe, "chordBars", 1));
    // The loop must end where its chords end, or the harmony would break at the seam: four chords
    // of 2 bars each fit 16 bars but not 12.
    if (chords.empty() || bars % (static_cast<int>(chords.size()) * chordBars) != 0)
        throw std::runtime_error("the bars must hold whole rounds of the chord loop");
    // A chord's tones (semitones from the key's root): its triad and the root an octave up.
    auto chordTones = [&](int bar) {
        // Chords are written as scale degrees from 1. In major, 5 becomes index 4 and gives 7, 11,
        // 14 and 19; later bars wrap round the chord list.
        int degree = chords[static_cast<size_t>((bar / chordBars) % static_cast<int>(chords.size()))] - 1;
        return std::vector<int>{scaleStep(scale, degree), scaleStep(scale, degree + 2), scaleStep(scale, degree + 4),
                                scaleStep(scale, degree) + 12};
    };
    int64_t loop = std::llround(bars * 8 * eighth * r.rate);
    // Eight more seconds hold the notes and echoes that ring on after the last bar, to be folded
    // back at the end.
    int64_t tail = 8 * r.rate;
    std::vector<float> left(static_cast<size_t>(loop + tail)), right(left.size());
    std::vector<float> sendL(left.size()), sendR(left.size());
    const json& parts = recipe.at("parts");
    for (size_t pi = 0; pi < parts.size(); ++pi) {
        const json& p = parts[pi];
        std::string part = str(p, "part", "");
        Voice v = Voice::from(p.at("voice"));
        Noise noise(seedOf(recipe, pi));
        double pan = num(p, "pan", 0), send = num(p, "send", 0);
        double octave = num(p, "octave", 0);
        int fromBar = static_cast<int>(num(p, "from", 0));
        double legato = num(p, "legato", 0.9);
        // Equal-power panning: the squares of both gains add up to 1. Pan 0 gives 0.707 each, -1
        // left only, 1 right only.
        float gl = static_cast<float>(std::cos((pan + 1) * kPi / 4)),
              gr = static_cast<float>(std::sin((pan + 1) * kPi / 4));
        std::vector<float> mono(left.size());
        auto play = [&](double note, int64_t start, double dur) {
            double f = midiFreq(root + 12 * octave + note);
            auto s = renderNote(v, f, f, dur, r.rate, noise);
            addAt(mono, s, start, 1.f);
        };
        // Plays a token list laid on eighths from bar fromBar on; pitch maps a number to semitones.
        auto sequence = [&](const std::vector<std::string>& seq, bool perBar, auto pitch) {
            int64_t total = static_cast<int64_t>(bars) * 8;
            size_t len = seq.size();
            if (len == 0) return;
            for (int64_t e = static_cast<int64_t>(fromBar) * 8; e < total; ++e) {
                // With perBar the position counts from the start of the track, so a late entry
                // stays in step with the pattern; otherwise the list starts at the part's first
                // bar. With 12 tokens and from 2, e starts at 16 and picks token 4 or token 0.
                size_t idx = static_cast<size_t>(perBar ? e % static_cast<int64_t>(len)
                                                        : (e - fromBar * 8) % static_cast<int64_t>(len));
                const std::string& t = seq[idx];
                if (t == "." || t == "_") continue;
                int holds = 0;
                // Holds lengthen the note before them and stop at the end of the list. A note with
                // two holds, at 0.375 s per eighth and legato 0.9, lasts 3 * 0.375 * 0.9 = 1.01 s.
                for (size_t k = idx + 1; k < len && seq[k] == "_"; ++k) ++holds;
                int bar = static_cast<int>(e / 8);
                double dur = (1 + holds) * eighth * legato;
                play(pitch(t, bar), std::llround(e * eighth * r.rate), dur);
            }
        };
        if (part == "pad") {
            // One chord per chordBars, three tones without the octave; the pad starts at bar 0
            // whatever from says.
            for (int bar = 0; bar < bars; bar += chordBars) {
                auto tones = chordTones(bar);
                for (size_t k = 0; k < 3; ++k)
                    play(tones[k], std::llround(bar * 8 * eighth * r.rate), chordBars * 8 * eighth * legato);
            }
        } else if (part == "arp" || part == "bass") {
            sequence(tokens(str(p, "pattern", "0")), true, [&](const std::string& t, int bar) {
                return static_cast<double>(chordTones(bar)[std::stoul(t) % 4]);
            });
        } else if (part == "melody") {
            sequence(tokens(str(p, "notes", "")), false, [&](const std::string& t, int) {
                int n = std::stoi(t);
                // Rounds down like scaleStep, here with five notes to the octave: in major 6 is 2
                // + 12 = 14 and -1 is 9 - 12 = -3.
                int o = n >= 0 ? n / 5 : -((-n + 4) / 5);
                return static_cast<double>(penta[static_cast<size_t>(n - o * 5)] + 12 * o);
            });
        } else if (part == "shaker") {
            sequence(tokens(str(p, "pattern", "x")), true,
                     [&](const std::string& t, int) { return t == "X" ? 12.0 : 0.0; });
        } else if (part == "surf") {
            // The sea's swell: noise whose level rises and falls a whole number of times per loop.
            double swells = std::max(1.0, std::round(num(p, "swells", 4)));
            Svf f;
            // Of the voice only lowpass and gain count here; no notes are played.
            f.set(num(p.at("voice"), "lowpass", 900), 0.707, r.rate);
            for (int64_t i = 0; i < loop + tail; ++i) {
                double lo, bd, hi;
                f.step(noise.next(), lo, bd, hi);
                // The level follows the place in the loop, so the tail swells in step with the
                // start it is laid over. Four swells in a 48 s loop last 12 s each, and the level
                // term moves the gain between 0.25 and 1.
                double phase = static_cast<double>(i % loop) / loop * swells;
                double level = 0.5 - 0.5 * std::cos(2 * kPi * phase);
                mono[static_cast<size_t>(i)] = static_cast<float>(lo * v.gain * (0.25 + 0.75 * level * level));
            }
        } else {
            throw std::runtime_error("unknown part: " + part);
        }
        for (size_t i = 0; i < mono.size(); ++i) {
            left[i] += gl * mono[i];
            right[i] += gr * mono[i];
            sendL[i] += static_cast<float>(send) * gl * mono[i];
            sendR[i] += static_cast<float>(send) * gr * mono[i];
        }
    }
    if (auto it = recipe.find("echo"); it != recipe.end()) {
        // Echoes at different times left and right, for width.
        double delay = num(*it, "beats", 0.75) * 2 * eighth, fb = num(*it, "feedback", 0.35);
        // The sends become echoes only, since the dry sound is already in left and right. At 80
        // bpm 0.75 beats are 0.56 s on the left and 0.84 s on the right.
        echo(sendL, static_cast<int>(delay * r.rate), fb, 1.0, true);
        echo(sendR, static_cast<int>(delay * 1.5 * r.rate), fb, 1.0, true);
        double wet = num(*it, "mix", 0.5);
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] += static_cast<float>(wet) * sendL[i];
            right[i] += static_cast<float>(wet) * sendR[i];
        }
    }
    // What rings past the loop's end sounds over its start: the end joins the start.
    r.samples.assign(static_cast<size_t>(loop) * 2, 0.f);
    for (int64_t i = 0; i < loop + tail; ++i) {
        size_t at = static_cast<size_t>(i % loop) * 2;
        r.samples[at] += left[static_cast<size_t>(i)];
        r.samples[at + 1] += right[static_cast<size_t>(i)];
    }
    // Every track at one loudness, its peak kept below the limit.
    double sum = 0;
    float top = 0;
    for (float x : r.samples) {
        sum += static_cast<double>(x) * x;
        top = std::max(top, std::fabs(x));
    }
    double rms = std::sqrt(sum / std::max<size_t>(r.samples.size(), 1));
    if (rms > 0) {
        // The smaller gain wins: the loudness target holds unless it would push the peak over the
        // limit. Silence skips this, as rms and top would both be 0.
        float g = static_cast<float>(std::min(kMusicRms / rms, static_cast<double>(kMusicPeak / top)));
        for (float& x : r.samples) x *= g;
    }
    return r;
}

}  // namespace soundmaker
