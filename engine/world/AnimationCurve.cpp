/*
 * Evaluates a value over time from keyframes, as a cubic between neighbouring keys. The binary
 * searches in evaluate and addKey rely on m_keys being in ascending time order, and a segment's
 * width is only a usable divisor when no two keys share a time. The factories and the constructor
 * go through setKeys, which sorts; moveKey goes through addKey, which inserts in place.
 */
#include "engine/world/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    // The same slope leaves the first key and arrives at the second, which reduces the cubic to a
    // straight line: (0, 0) to (2, 6) has slope 3 and reads 3 at time 1.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v)});
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

float AnimationCurve::evaluate(float time) const {
    if (m_keys.empty()) return 0.f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // NaN reads as the start: a curve never hands NaN back to its user.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    // The segment [k0, k1) that holds time.
    auto it =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave only times strictly between the first and last key, so the search
    // yields neither begin nor end, and both k1 and the key before it exist.
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    // Hermite basis on the normalised segment; tangents scale with its width.
    double span = static_cast<double>(k1.time) - k0.time;
    double s = (time - static_cast<double>(k0.time)) / span;
    double s2 = s * s, s3 = s2 * s;
    double h00 = 2 * s3 - 3 * s2 + 1;
    double h10 = s3 - 2 * s2 + s;
    double h01 = -2 * s3 + 3 * s2;
    double h11 = s3 - s2;
    double v = h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
    return static_cast<float>(v);
}

int AnimationCurve::addKey(Keyframe key) {
    if (std::isnan(key.time)) return -1;
    auto it =
        std::lower_bound(m_keys.begin(), m_keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) return -1;
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

int AnimationCurve::moveKey(int index, Keyframe key) {
    if (index < 0 || index >= length() || std::isnan(key.time)) return -1;
    for (int i = 0; i < length(); ++i)
        if (i != index && m_keys[static_cast<size_t>(i)].time == key.time) return -1;
    // The clash check has to come before this erase: a refused move then leaves the curve
    // untouched, and addKey cannot turn the key down once the old one is gone.
    m_keys.erase(m_keys.begin() + index);
    return addKey(key);
}

bool AnimationCurve::removeKey(int index) {
    if (index < 0 || index >= length()) return false;
    m_keys.erase(m_keys.begin() + index);
    return true;
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    m_keys.clear();
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // The stable sort keeps the given order among equal times, so comparing with the last key kept
    // is enough to let the first of them win.
    for (const Keyframe& k : keys)
        if (!std::isnan(k.time) && (m_keys.empty() || m_keys.back().time != k.time)) m_keys.push_back(k);
}

}  // namespace engine
