#pragma once
// Image files held in memory (downloads) decoded into textures.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A PNG or JPEG as an RGBA texture; null when the bytes are not an image.
std::shared_ptr<Texture2D> decodeImage(const std::vector<uint8_t>& bytes);

}  // namespace engine
