/*
 * Fills placeholders such as {0,8:F2} in a text. formatArgs scans the text and hands each opening
 * brace to placeholder, which parses index, width and specifier and has formatValue write the
 * argument. Numbers with a specifier mostly pass through Decimal, a string of digits with an
 * exponent, so rounding, grouping and padding work on decimal text and not on binary values. The
 * remaining functions turn plain values and std::any into text or a FormatArg. A malformed
 * placeholder is no error: it stays in the output as written.
 */
#include "framework/core/console/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace TLib {
namespace {

// Reads a non-negative decimal at s[i]; false when there is none or it is absurdly large.
bool readNumber(std::string_view s, size_t& i, long long& out) {
    size_t start = i;
    long long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        // Tested at every digit, so v never exceeds 10000009 and cannot overflow.
        if (v > 1000000) return false;
        ++i;
    }
    out = v;
    return i > start;
}

void skipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so a two-byte letter
// takes one column of padding, not two.
size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Parses the placeholder that starts at fmt[open] == '{'. On success appends
// the formatted argument, sets `next` past the closing brace and returns true.
bool placeholder(std::string_view fmt, size_t open, const std::vector<FormatArg>& args, std::string& out,
                 size_t& next) {
    // A private cursor: out and next stay untouched until every check has passed, so after a false
    // return the caller can carry on from the brace itself.
    size_t i = open + 1;
    skipSpaces(fmt, i);
    long long index = 0;
    if (!readNumber(fmt, i, index)) return false;
    skipSpaces(fmt, i);
    long long width = 0;
    bool left = false;
    if (i < fmt.size() && fmt[i] == ',') {
        ++i;
        skipSpaces(fmt, i);
        if (i < fmt.size() && fmt[i] == '-') {
            left = true;
            ++i;
        }
        if (!readNumber(fmt, i, width)) return false;
        skipSpaces(fmt, i);
    }
    std::string spec;
    if (i < fmt.size() && fmt[i] == ':') {
        // Specifier: up to the first closing brace, so "{{{0:D2}}}" reads as "{", the value, "}".
        ++i;
        while (i < fmt.size() && fmt[i] != '}') {
            // An opening brace inside a specifier rejects the whole placeholder.
            if (fmt[i] == '{') return false;
            spec += fmt[i++];
        }
    }
    if (i >= fmt.size() || fmt[i] != '}') return false;
    // An index past the arguments also leaves the placeholder in the text, so "{3}" with two
    // arguments prints as "{3}".
    if (index >= static_cast<long long>(args.size())) return false;
    const std::string text = formatValue(args[static_cast<size_t>(index)], spec);
    const size_t len = codePoints(text);
    // The width is a minimum: "42" in width 5 gets three spaces, and longer text is never cut. A
    // negative width puts the spaces after the text.
    size_t pad = width > static_cast<long long>(len) ? static_cast<size_t>(width) - len : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
    next = i + 1;
    return true;
}

// A number as significant decimal digits: value = 0.d1d2d3... x 10^exp.
// `digits` has no leading zeros; it is empty for zero.
struct Decimal {
    // Trailing zeros are dropped too, so 1250 is "125" with exp 4 and 0.05 is "5" with exp -1.
    std::string digits;
    int exp = 0;
    bool negative = false;
};

Decimal decimalOf(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    // Taken before the trailing zeros go, because exp must count every integer digit: 1250 has exp
    // 4 though only "125" is kept.
    d.exp = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Through the type's own significant digits, as the game's numbers always were.
Decimal decimalOf(double v, int significant) {
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    // "d.ddddde+XX"
    const char* p = buf;
    // Only digits are copied, so the decimal point is skipped whichever character the locale uses
    // for it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int e = *p == 'e' ? std::atoi(p + 1) : 0;
    // The printed form has one digit before the point and Decimal has none, hence the extra 1:
    // 5e-02 becomes 0.5 x 10^-1.
    d.exp = e + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `decimals` digits after the point, the dropped part rounding half away from zero.
void roundAt(Decimal& d, int decimals) {
    // The number of leading digits that survive. For 9.96 to one decimal, exp 1 plus 1 keeps two
    // of "996".
    const long long keep = static_cast<long long>(d.exp) + decimals;
    if (keep >= static_cast<long long>(d.digits.size())) return;
    // The first digit lies more than one place beyond the last kept decimal, so the value rounds
    // to zero: 0.0005 to two decimals gives -1 here.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t k = d.digits.size();
        // Carries through nines by removing them, since a nine that overflows becomes a trailing
        // zero, which is not stored.
        while (k > 0 && d.digits[k - 1] == '9') {
            d.digits.pop_back();
            --k;
        }
        // Every kept digit was a nine, or none was kept. So 9.96 becomes "1" with exp 2, which is
        // 10, and 0.005 to two decimals becomes "1" with exp -1, which is 0.01.
        if (k == 0) {
            d.digits = "1";
            ++d.exp;
        } else {
            ++d.digits[k - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string integerDigits(const Decimal& d) {
    if (d.digits.empty() || d.exp <= 0) return "0";
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.exp)));
    // Puts back the zeros that Decimal leaves out: "125" with exp 4 gives "1250".
    if (static_cast<int>(s.size()) < d.exp) s.append(static_cast<size_t>(d.exp) - s.size(), '0');
    return s;
}

std::string fractionDigits(const Decimal& d, int decimals) {
    std::string s;
    s.reserve(static_cast<size_t>(decimals));
    for (int k = 0; k < decimals; ++k) {
        // Negative for zeros right after the point: 0.05 has exp -1, so k = 0 gives '0' and k = 1
        // reads the '5'.
        const long long at = static_cast<long long>(d.exp) + k;  // index into digits
        s += at >= 0 && at < static_cast<long long>(d.digits.size()) ? d.digits[static_cast<size_t>(at)] : '0';
    }
    return s;
}

std::string grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t k = 0; k < n; ++k) {
        // Counts from the right, so "1234567" gets commas before the 2 and the 5. The input must
        // be bare digits, since a sign would be counted as one.
        if (k && (n - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

bool isInteger(const FormatArg& a) { return a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned; }
bool isNumber(const FormatArg& a) { return a.kind != FormatArg::Kind::Text; }

uint64_t magnitudeOf(const FormatArg& a) {
    if (a.kind == FormatArg::Kind::Unsigned) return a.u;
    // Negated as unsigned, because the lowest signed value has no positive counterpart and
    // negating it directly would overflow.
    return a.i < 0 ? 0 - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i);
}

Decimal decimalOf(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Signed: return decimalOf(magnitudeOf(a), a.i < 0);
        case FormatArg::Kind::Unsigned: return decimalOf(a.u, false);
        // A float is held in a double, and seven digits remove the tail that the widening exposes:
        // 0.1f reads as 0.1, not 0.100000001.
        case FormatArg::Kind::Float: return decimalOf(a.d, 7);
        default: return decimalOf(a.d, 15);
    }
}

// "F" and "N": fixed decimals, grouped or not.
std::string fixed(const FormatArg& a, int decimals, bool group) {
    Decimal d = decimalOf(a);
    roundAt(d, decimals);
    std::string s = integerDigits(d);
    if (group) s = grouped(s);
    if (decimals > 0) s += '.' + fractionDigits(d, decimals);
    // The sign goes when rounding leaves nothing: -0.004 with two decimals is "0.00", not "-0.00".
    return d.negative && !d.digits.empty() ? "-" + s : s;
}

std::string exponential(const FormatArg& a, int decimals, bool upper) {
    Decimal d = decimalOf(a);
    // Round to decimals + 1 significant digits.
    Decimal r = d;
    // The value's real exponent is set aside so that roundAt counts decimals from the first digit;
    // 1234.5 is rounded as 1.2345.
    r.exp = 1;  // the first digit before the point
    roundAt(r, decimals);
    // The last term adds 1 when rounding carried into a new digit: 9.996 with two decimals becomes
    // 1.00E+001. Without a carry 1234.5 gives 1.23E+003.
    int exp10 = d.digits.empty() ? 0 : d.exp - 1 + (r.exp - 1);
    std::string s;
    s += r.digits.empty() ? '0' : r.digits[0];
    // Built with exp 1 and not r's own, which is 2 after a carry and would start the fraction one
    // digit late.
    if (decimals > 0) s += '.' + fractionDigits(Decimal{r.digits, 1, false}, decimals);
    s += upper ? 'E' : 'e';
    s += exp10 < 0 ? '-' : '+';
    std::string e = std::to_string(exp10 < 0 ? -exp10 : exp10);
    // The exponent has at least three digits, padded with zeros.
    if (e.size() < 3) e.insert(0, 3 - e.size(), '0');
    s += e;
    return d.negative && !r.digits.empty() ? "-" + s : s;
}

std::string hexadecimal(const FormatArg& a, int width, bool upper) {
    uint64_t v = a.kind == FormatArg::Kind::Unsigned ? a.u : static_cast<uint64_t>(a.i);
    // Drops the sign extension above the argument's own size, so a 4-byte -1 prints as eight F
    // digits and not sixteen.
    if (a.kind == FormatArg::Kind::Signed && a.bytes < 8) v &= (uint64_t{1} << (a.bytes * 8)) - 1;
    static const char* lower = "0123456789abcdef";
    static const char* upperDigits = "0123456789ABCDEF";
    const char* set = upper ? upperDigits : lower;
    std::string s;
    // Runs at least once, so zero prints as "0".
    do {
        s.insert(s.begin(), set[v & 0xF]);
        v >>= 4;
    } while (v);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

std::string plain(const FormatArg& a);

// One section of a custom pattern ("#,##0.00", "0%", "'x'0").
std::string customSection(const FormatArg& a, std::string_view pattern, bool withSign) {
    // First pass: the shape of the number.
    int intPlaces = 0, intMinFrom = -1, fracPlaces = 0, fracMin = 0, percent = 0;
    bool point = false, group = false, anyPlace = false;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char c = pattern[k];
        if (c == '\\') {
            ++k;
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, k + 1);
            // An unclosed quote runs to the end of the pattern; both passes and sections() treat
            // it alike.
            k = close == std::string_view::npos ? pattern.size() : close;
            continue;
        }
        if (c == '0' || c == '#') {
            anyPlace = true;
            if (point) {
                ++fracPlaces;
                // The last '0' after the point sets the minimum, so "0.0#" shows one or two
                // decimals: 1.5 stays "1.5" and 1.25 stays "1.25".
                if (c == '0') fracMin = fracPlaces;
            } else {
                if (c == '0' && intMinFrom < 0) intMinFrom = intPlaces;
                ++intPlaces;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && !point && anyPlace) {
            group = true;
        } else if (c == '%') {
            ++percent;
        }
    }
    // Every place from the first '0' up to the point is required, even a '#': "0##" writes at
    // least three digits, so 7 becomes "007".
    const int intMin = intMinFrom < 0 ? 0 : intPlaces - intMinFrom;
    Decimal d = decimalOf(a);
    // Each percent sign multiplies by 100 by moving the point two places, which loses no digits:
    // 0.25 with "0%" gives "25%".
    d.exp += 2 * percent;
    if (!anyPlace) d.digits.clear();
    roundAt(d, fracPlaces);
    // Empty and not "0" below 1, so that "#.##" writes 0.5 as ".5"; with "0.##" the padding below
    // supplies the zero.
    std::string intText = d.digits.empty() || d.exp <= 0 ? std::string() : integerDigits(d);
    if (static_cast<int>(intText.size()) < intMin) intText.insert(0, static_cast<size_t>(intMin) - intText.size(), '0');
    // Grouped after padding, so the added zeros get commas as well.
    if (group) intText = grouped(intText);
    std::string fracText = fractionDigits(d, fracPlaces);
    while (static_cast<int>(fracText.size()) > fracMin && fracText.back() == '0') fracText.pop_back();

    // Second pass: literals around the number, which goes where its first placeholder stands.
    std::string out;
    bool numberWritten = false;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char c = pattern[k];
        if (c == '\\') {
            if (k + 1 < pattern.size()) out += pattern[++k];
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, k + 1);
            size_t stop = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(k + 1, stop - k - 1));
            k = stop;
            continue;
        }
        // A point ahead of all placeholders also starts the number, so ".00" writes 1.5 as "1.50"
        // and keeps the integer part.
        if (c == '0' || c == '#' || (c == '.' && !numberWritten && anyPlace)) {
            if (!numberWritten) {
                numberWritten = true;
                out += intText;
                if (!fracText.empty()) out += '.' + fracText;
            }
            continue;
        }
        if (c == ',' || c == '.') continue;  // part of the number's shape
        out += c;
    }
    // A pattern with neither a placeholder nor a literal would print nothing, so the plain form
    // stands in.
    if (!anyPlace && out.empty()) return plain(a);
    return withSign && d.negative && !d.digits.empty() ? "-" + out : out;
}

// Sections split at ';' outside quotes: positive;negative;zero.
std::vector<std::string_view> sections(std::string_view pattern) {
    std::vector<std::string_view> out;
    size_t begin = 0;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char c = pattern[k];
        if (c == '\\') {
            ++k;
        } else if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, k + 1);
            k = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == ';') {
            out.push_back(pattern.substr(begin, k - begin));
            begin = k + 1;
        }
    }
    out.push_back(pattern.substr(begin));
    return out;
}

bool isZero(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Signed: return a.i == 0;
        case FormatArg::Kind::Unsigned: return a.u == 0;
        default: return a.d == 0;
    }
}
bool isNegative(const FormatArg& a) {
    return (a.kind == FormatArg::Kind::Signed && a.i < 0) ||
           ((a.kind == FormatArg::Kind::Float || a.kind == FormatArg::Kind::Double) && a.d < 0);
}

std::string custom(const FormatArg& a, std::string_view pattern) {
    auto parts = sections(pattern);
    // The test is on the value before rounding: with "0;-0;none", 0 gives "none" but 0.001 gives
    // "0". An empty section falls through to the first one.
    if (parts.size() >= 3 && isZero(a) && !parts[2].empty()) return customSection(a, parts[2], false);
    if (parts.size() >= 2 && isNegative(a) && !parts[1].empty()) {
        // The negative section writes the magnitude; its own text shows the sign.
        return customSection(a, parts[1], false);
    }
    // Negative values without a section of their own land here, and customSection puts the minus
    // in front.
    return customSection(a, parts[0], true);
}

template <class F>
std::string floatText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Gives the shortest text that reads back to the same value of type F, so a float has to
    // arrive as a float.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    if (r.ec != std::errc()) return {};
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";  // the game's texts never show a negative zero
    return s;
}

}  // namespace

// Filled-in text goes straight to the output and is not scanned again, so braces inside an
// argument are harmless. "{{{0:D2}}}" with 7 gives "{07}": a doubled brace, the placeholder, then
// the doubled closing brace.
std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c == '{') {
            // Must come before the placeholder attempt, or "{{0}" would keep both opening braces
            // and lose the escape.
            if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            size_t next = 0;
            if (placeholder(fmt, i, args, out, next)) {
                i = next;
                continue;
            }
            out += c;  // not a placeholder we can fill: keep the brace as written
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Every argument is text here, so widths apply but number specifiers have no effect.
std::string formatList(std::string_view fmt, const std::vector<std::string>& args) {
    std::vector<FormatArg> typed;
    typed.reserve(args.size());
    for (const auto& a : args) typed.push_back(FormatArg::ofText(a));
    return formatArgs(fmt, typed);
}

namespace {
std::string plain(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Text: return a.text;
        case FormatArg::Kind::Signed: return std::to_string(a.i);
        case FormatArg::Kind::Unsigned: return std::to_string(a.u);
        // Narrowed back to float first; as a double, 0.1f would print the long tail of its binary
        // value.
        case FormatArg::Kind::Float: return floatText(static_cast<float>(a.d));
        case FormatArg::Kind::Double: return floatText(a.d);
    }
    return a.text;
}
}  // namespace

std::string formatValue(const FormatArg& a, std::string_view spec) {
    if (spec.empty() || !isNumber(a)) return plain(a);
    // Decimal has no form for infinity or NaN: they would yield no digits and print as zero.
    if ((a.kind == FormatArg::Kind::Float || a.kind == FormatArg::Kind::Double) && !std::isfinite(a.d)) return plain(a);
    // A standard specifier is one letter and at most two digits of precision.
    const char letter = spec[0];
    const bool standard = std::isalpha(static_cast<unsigned char>(letter)) && spec.size() <= 3 &&
                          std::all_of(spec.begin() + 1, spec.end(), [](char c) { return c >= '0' && c <= '9'; });
    // "D2" is standard, while "0.0" starts with a digit and "D100" is too long, so both are read
    // as custom patterns.
    if (!standard) return custom(a, spec);
    const bool hasPrecision = spec.size() > 1;
    // -1 stands for no precision given: D and X then add no zeros, while F and N take 2 decimals
    // and E takes 6.
    const int precision = hasPrecision ? std::atoi(std::string(spec.substr(1)).c_str()) : -1;
    switch (letter) {
        case 'D':
        case 'd': {
            if (!isInteger(a)) return plain(a);
            std::string s = std::to_string(magnitudeOf(a));
            // Pads the digits alone and adds the sign afterwards, so -7 with "D3" is "-007".
            if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
            return isNegative(a) ? "-" + s : s;
        }
        case 'X':
        case 'x':
            if (!isInteger(a)) return plain(a);
            return hexadecimal(a, precision, letter == 'X');
        case 'F':
        case 'f': return fixed(a, hasPrecision ? precision : 2, false);
        case 'N':
        case 'n': return fixed(a, hasPrecision ? precision : 2, true);
        case 'E':
        case 'e': return exponential(a, hasPrecision ? precision : 6, letter == 'E');
        default: return plain(a);  // G, R and letters we do not know: the plain form
    }
}

std::string toText(bool v) { return v ? "True" : "False"; }
std::string toText(char v) { return std::string(1, v); }
std::string toText(long long v) { return std::to_string(v); }
std::string toText(unsigned long long v) { return std::to_string(v); }
std::string toText(double v) { return floatText(v); }
std::string toText(float v) { return floatText(v); }
std::string toText(std::string_view v) { return std::string(v); }
// A null pointer becomes empty text, since building a std::string from it is undefined.
std::string toText(const char* v) { return v ? std::string(v) : std::string(); }
std::string toText(const std::exception& e) { return e.what(); }

// any_cast matches the exact stored type and never converts, so each type needs its own line. A
// type not listed prints as its implementation name in angle brackets.
std::string anyToText(const std::any& v) {
    if (!v.has_value()) return {};
    if (auto p = std::any_cast<std::string>(&v)) return *p;
    if (auto p = std::any_cast<const char*>(&v)) return toText(*p);
    if (auto p = std::any_cast<std::string_view>(&v)) return std::string(*p);
    if (auto p = std::any_cast<int>(&v)) return toText(*p);
    if (auto p = std::any_cast<long>(&v)) return toText(*p);
    if (auto p = std::any_cast<long long>(&v)) return toText(*p);
    if (auto p = std::any_cast<unsigned>(&v)) return toText(*p);
    if (auto p = std::any_cast<unsigned long>(&v)) return toText(*p);
    if (auto p = std::any_cast<unsigned long long>(&v)) return toText(*p);
    if (auto p = std::any_cast<short>(&v)) return toText(*p);
    if (auto p = std::any_cast<bool>(&v)) return toText(*p);
    if (auto p = std::any_cast<char>(&v)) return toText(*p);
    if (auto p = std::any_cast<float>(&v)) return toText(*p);
    if (auto p = std::any_cast<double>(&v)) return toText(*p);
    return std::string("<") + v.type().name() + ">";
}

// Numbers keep their kind so that specifiers work on them. A bool or char goes on to the text
// form, so true with "D2" still prints "True".
FormatArg anyToArg(const std::any& v) {
    if (auto p = std::any_cast<int>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<long>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<long long>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<unsigned>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<unsigned long>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<unsigned long long>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<short>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<unsigned short>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<signed char>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<unsigned char>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<float>(&v)) return toFormatArg(*p);
    if (auto p = std::any_cast<double>(&v)) return toFormatArg(*p);
    return FormatArg::ofText(anyToText(v));
}

// Converts the arguments in order, so placeholder indices match positions in args; an empty
// std::any fills its place with empty text.
std::string formatAny(std::string_view fmt, const std::vector<std::any>& args) {
    std::vector<FormatArg> typed;
    typed.reserve(args.size());
    for (const auto& a : args) typed.push_back(anyToArg(a));
    return formatArgs(fmt, typed);
}

}  // namespace TLib
