/*
 * Holds the current output size and an optional safe area in one static state. reset() brings back
 * the default size and drops the safe area.
 */
#include "engine/platform/Screen.h"

#include "engine/testing/ResetRegistry.h"
#include <optional>

namespace engine {
namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::optional<Rect> safeArea;
};
ScreenState& st() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
void Screen::setSize(int width, int height) {
    // A minimised window reports 0; keep the divisions downstream finite.
    st().width = width > 0 ? width : 1;
    // For example, setSize(0, 720) stores 1 by 720.
    st().height = height > 0 ? height : 1;
}
Rect Screen::safeArea() {
    // An area that was set stays as given when the size changes; without one, the result follows
    // the current size.
    if (st().safeArea) return *st().safeArea;
    return {0, 0, static_cast<float>(st().width), static_cast<float>(st().height)};
}
void Screen::setSafeArea(Rect area) { st().safeArea = area; }
float Screen::dpi() { return 96.f; }
void Screen::reset() { st() = ScreenState{}; }
WM_HARNESS_RESET(Screen, [] { Screen::reset(); });

}  // namespace engine
