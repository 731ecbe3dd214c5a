#pragma once
// The static front for texts: lookups in the game language, composite
// formatting ({0}, {1} ...) and rich-text mark-up.
#include <string>

#include "engine/core/Math.h"
#include "framework/core/base/Args.h"
#include "framework/core/console/StringFormat.h"
#include "game/data/keys/eString.h"

class StringHelper {
public:
    static constexpr const char* richColorText = "<color=#{0}>{1}</color>";
    static constexpr const char* richSizeText = "<size={0}>{1}</size>";

    static std::string get(int stringid);
    static std::string get(eString stringid) { return get(static_cast<int>(stringid)); }
    // The text used as a format with the arguments; a malformed text never throws.
    static std::string get(int stringid, const TLib::Args& args);
    static std::string get(eString stringid, const TLib::Args& args) { return get(static_cast<int>(stringid), args); }
    template <class... A>
    requires(sizeof...(A) > 0 && !(std::is_same_v<std::decay_t<A>, TLib::Args> || ...)) static std::string
        get(int stringid, const A&... args) {
        return TLib::format(get(stringid), args...);
    }
    template <class... A>
    requires(sizeof...(A) > 0 && !(std::is_same_v<std::decay_t<A>, TLib::Args> || ...)) static std::string
        get(eString stringid, const A&... args) {
        return TLib::format(get(stringid), args...);
    }

    static std::string getRichColorText(const std::string& hexColor, const std::string& text);
    // Red, green and blue clamped to 0..1, as six upper-case hexadecimal digits.
    static std::string getRichColorText(const engine::Color& color, const std::string& text);
    static std::string getRichSizeText(int size, const std::string& text);
};
