#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each sorted by
// time, blended linearly between neighbours (or held from the left key in
// Fixed mode), the first or last key's value outside the keyed span. Without
// colour keys the colour is white; without alpha keys the alpha is 1.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas = {});
    // Evenly spaced opaque colours from 0 to 1 (one colour is a constant).
    static Gradient evenly(const std::vector<Color>& colors);

    Color evaluate(float time) const;
    Color operator()(float time) const { return evaluate(time); }

    void setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphas; }
    Mode mode() const { return m_mode; }
    void setMode(Mode m) { m_mode = m; }

private:
    std::vector<GradientColorKey> m_colors;
    std::vector<GradientAlphaKey> m_alphas;
    Mode m_mode = Mode::Blend;
};

}  // namespace engine
