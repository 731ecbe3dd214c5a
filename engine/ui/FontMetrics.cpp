/*
 * Supplies text measurements from installed metrics or a built-in estimate, and converts between
 * UTF-8 and code points. Callers go through current(), which picks the source on each call. The
 * base width() sums the virtual advance() of each character, so an implementation gets run widths
 * without writing its own.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/testing/ResetRegistry.h"

namespace engine::ui {
namespace {
std::shared_ptr<FontMetrics>& installed() {
    static std::shared_ptr<FontMetrics> m;
    return m;
}
}  // namespace

FontMetrics& FontMetrics::current() {
    static EstimatedFontMetrics estimate;
    auto& m = installed();
    // A reference kept by a caller may dangle after the next install(), which releases this shared
    // pointer.
    return m ? *m : estimate;
}

float FontMetrics::width(const std::string& font, int size, const std::u32string& text) {
    float w = 0;
    for (char32_t cp : text)
        if (cp != U'\n') w += advance(font, size, cp);
    return w;
}

void FontMetrics::install(std::shared_ptr<FontMetrics> metrics) { installed() = std::move(metrics); }
std::shared_ptr<FontMetrics> FontMetrics::installedMetrics() { return installed(); }
WM_HARNESS_RESET(FontMetrics, [] { FontMetrics::install(nullptr); });

bool EstimatedFontMetrics::isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x1F000 && c <= 0x1FAFF);
}

float EstimatedFontMetrics::advance(const std::string&, int size, char32_t c) {
    // At size 20 a space is 6 wide, a wide character 20 and any other 11.
    if (c == U' ') return size * 0.3f;
    if (isWide(c)) return static_cast<float>(size);
    return size * 0.55f;
}

float EstimatedFontMetrics::lineHeight(const std::string&, int size) { return size * 1.2f; }

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the number of continuation bytes; -1 marks a byte that cannot
        // start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string also lands here: a lone E2 82 gives two
        // replacement characters, one per byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character after it survives: C3 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine::ui
