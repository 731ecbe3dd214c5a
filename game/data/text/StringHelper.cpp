/*
 * Fetches texts through LocalManager, fills in their arguments and wraps strings in colour or size
 * tags. The overloads end in the lookup by integer id or in the tag formats.
 */
#include "game/data/text/StringHelper.h"

#include <algorithm>
#include <cmath>

#include "game/data/text/LocalManager.h"

std::string StringHelper::get(int stringid) { return LocalManager::instance()->getText(stringid); }

std::string StringHelper::get(int stringid, const TLib::Args& args) { return TLib::formatAny(get(stringid), args); }

std::string StringHelper::getRichColorText(const std::string& hexColor, const std::string& text) {
    return TLib::format(richColorText, hexColor, text);
}

std::string StringHelper::getRichColorText(const engine::Color& color, const std::string& text) {
    // Clamping keeps each channel within two hex digits: 0.5 gives 127.5, rounded to 128, or "80",
    // and 2.0 gives "FF".
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return getRichColorText(TLib::format("{0:X2}{1:X2}{2:X2}", channel(color.r), channel(color.g), channel(color.b)),
                            text);
}

std::string StringHelper::getRichSizeText(int size, const std::string& text) {
    return TLib::format(richSizeText, size, text);
}
