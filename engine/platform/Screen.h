#pragma once
// The output surface as the front end reports it: size in pixels and the
// safe area. Headless runs and tests keep the design resolution.
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int width();
    static int height();
    static void setSize(int width, int height);
    // Pixels, origin bottom-left; the whole screen unless the front end says otherwise.
    static Rect safeArea();
    static void setSafeArea(Rect area);
    static float dpi();
    static void reset();
};

}  // namespace engine
