#include "framework/core/console/StringFormat.h"

#include <charconv>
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
        if (v > 1000000) return false;
        ++i;
    }
    out = v;
    return i > start;
}

void skipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Parses the placeholder that starts at fmt[open] == '{'. On success appends
// the formatted argument, sets `next` past the closing brace and returns true.
bool placeholder(std::string_view fmt, size_t open, const std::vector<std::string>& args,
                 std::string& out, size_t& next) {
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
    if (i < fmt.size() && fmt[i] == ':') {
        // Specifier: read to the closing brace ("}}" inside stands for "}"), then ignore it.
        ++i;
        while (i < fmt.size()) {
            if (fmt[i] == '}') {
                if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                    i += 2;
                    continue;
                }
                break;
            }
            if (fmt[i] == '{') return false;
            ++i;
        }
    }
    if (i >= fmt.size() || fmt[i] != '}') return false;
    if (index >= static_cast<long long>(args.size())) return false;
    const std::string& text = args[static_cast<size_t>(index)];
    // Width counts bytes: our padded texts are ASCII (numbers, keys).
    size_t pad = width > static_cast<long long>(text.size()) ? static_cast<size_t>(width) - text.size() : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
    next = i + 1;
    return true;
}

template <class F>
std::string floatText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    if (r.ec != std::errc()) return {};
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";  // the game's texts never show a negative zero
    return s;
}

}  // namespace

std::string formatList(std::string_view fmt, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c == '{') {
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

std::string toText(bool v) { return v ? "True" : "False"; }
std::string toText(char v) { return std::string(1, v); }
std::string toText(long long v) { return std::to_string(v); }
std::string toText(unsigned long long v) { return std::to_string(v); }
std::string toText(double v) { return floatText(v); }
std::string toText(float v) { return floatText(v); }
std::string toText(std::string_view v) { return std::string(v); }
std::string toText(const char* v) { return v ? std::string(v) : std::string(); }
std::string toText(const std::exception& e) { return e.what(); }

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

std::string formatAny(std::string_view fmt, const std::vector<std::any>& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const auto& a : args) texts.push_back(anyToText(a));
    return formatList(fmt, texts);
}

}  // namespace TLib
