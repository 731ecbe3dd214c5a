#pragma once
// A curve of keyframes, the easing and acceleration shape that templates and
// helpers evaluate by time: cubic Hermite between neighbouring keys with the
// keys' tangents, and the first or last key's value outside the keyed span.
// An infinite tangent on either side of a segment holds the left key's value
// over it (a stepped segment).
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys sharing a time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1); equal times give a constant.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From v0 to v1 with flat tangents at both ends (smooth start and stop).
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve constant(float t0, float t1, float v);

    // 0 for a curve without keys.
    float evaluate(float time) const;
    float operator()(float time) const { return evaluate(time); }

    // Inserts in time order; -1 (nothing added) when a key has that time already.
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe(time, value)); }
    // Replaces the key at index (re-sorted by its new time); the new index, or
    // -1 when the index is out of range or another key holds the new time.
    int moveKey(int index, Keyframe key);
    bool removeKey(int index);
    void setKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }
    const Keyframe& operator[](int index) const { return m_keys[static_cast<std::size_t>(index)]; }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
