/*
 * Evaluates a colour over time from two independent key lists, one for colour and one for alpha.
 * The same sampling template reads both with the gradient's mode, and evaluate joins the results.
 * Sampling expects keys in time order, which setKeys provides for the constructor and evenly as
 * well.
 */
#include "engine/world/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
template <class K, class V, class Get, class Mix>
V sample(const std::vector<K>& keys, float t, Gradient::Mode mode, V fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (!(t == t)) t = 0;  // NaN reads as the start
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const K& a = keys[i - 1];
        const K& b = keys[i];
        // Holds the left key until the next one's time is reached: with keys at 0, 0.5 and 1, 0.4
        // gives the first and 0.5 the second.
        if (mode == Gradient::Mode::Fixed) return t < b.time ? get(a) : get(b);
        const float span = b.time - a.time;
        return span > 0 ? mix(get(a), get(b), (t - a.time) / span) : get(b);
    }
    return get(keys.back());
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    setKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::evenly(const std::vector<Color>& colors) {
    std::vector<GradientColorKey> keys;
    // Three colours land at 0, 0.5 and 1; a single one sits at 0, which avoids dividing by zero.
    for (size_t i = 0; i < colors.size(); ++i)
        keys.push_back({colors[i], colors.size() > 1 ? static_cast<float>(i) / (colors.size() - 1) : 0.f});
    // No alpha keys are passed, so the result is opaque whatever alpha the colours have.
    return Gradient(std::move(keys));
}

void Gradient::setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Stable, so keys sharing a time keep their given order and that order decides which side of a
    // hard edge each colour is on.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    m_colors = std::move(colors);
    m_alphas = std::move(alphas);
}

Color Gradient::evaluate(float t) const {
    Color c = sample(
        m_colors, t, m_mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float p) { return Color::lerp(a, b, p); });
    float alpha = sample(
        m_alphas, t, m_mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float p) { return a + (b - a) * p; });
    // Colour keys carry no alpha of their own: the alpha keys decide it.
    c.a = alpha;
    return c;
}

}  // namespace engine
