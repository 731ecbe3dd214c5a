#pragma once
// A float range whose value is a fresh draw of the engine's generator in [min, max].
namespace TLib {

struct MinMax {
    float min = 0.f;
    float max = 0.f;

    float value() const;
    bool operator==(const MinMax&) const = default;
};

}  // namespace TLib
