#pragma once
// Fonts by name ("Font/<name>"), looked up once and kept for the run.
#include <functional>
#include <map>
#include <string>

#include "framework/core/base/PlainSingleton.h"

class FontManager : public TLib::PlainSingleton<FontManager> {
public:
    struct Font {
        std::string name;  // "SpoqaHanSansJP-Thin"
        std::string resourcePath;  // "Font/SpoqaHanSansJP-Thin", what a text component names
    };
    static constexpr const char* path = "Font";

    // The cached font, or the one found under "Font/" + name (then cached);
    // null when no such font exists (nothing is cached then).
    const Font* getFont(const std::string& name);

    // Whether a font resource exists; by default the names of the font map
    // "Font/fonts" (the front end's). Tests may replace it.
    using Exists = std::function<bool(const std::string& resourcePath)>;
    static void setExistsCheck(Exists check);

private:
    std::map<std::string, Font> m_fonts;
};
