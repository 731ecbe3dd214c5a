#pragma once
// With WM_UI_SHOTS set to a folder, the look tests write the frames they
// draw there as PNG files to look at; unset, they write nothing.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/sdl/OffscreenTarget.h"

namespace gametest {

// Writes the target's last frame as "<name>.png" into the shots folder, when one is set.
inline void writeShot(engine::sdl::OffscreenTarget& target, const std::string& name) {
    const char* shots = std::getenv("WM_UI_SHOTS");
    if (!shots) return;
    std::filesystem::create_directories(shots);
    target.writePng(std::filesystem::path(shots) / (name + ".png"));
}

}  // namespace gametest
