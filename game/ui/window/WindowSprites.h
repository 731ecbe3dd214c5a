#pragma once
// A picture named by a window's record: the game's sprite lookup (loaded
// atlases by the name's file part, then the resource path), else the art
// table's name.
#include <string>

namespace engine::ui {
class Image;
}

class WindowSprites {
public:
    static void apply(engine::ui::Image* image, const std::string& spriteName);
};
