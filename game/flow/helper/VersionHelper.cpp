/*
 * Orders two version strings by splitting off the beta suffix, settling betas of the same version
 * first, then comparing the dotted parts from left to right.
 */
#include "game/flow/helper/VersionHelper.h"

#include <charconv>
#include <vector>

namespace {
using Result = VersionHelper::VersionComparisonResult;

// 0 for a part that is not a whole number.
int toInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" parses as 12 but stops early, so it gives 0, as do
    // empty and overflowing parts.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Returns at least one part; empty text gives a single empty part.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

struct Side {
    std::string version;
    bool beta = false;
    int betaNumber = 0;
};

Side read(const std::string& text) {
    static const std::string kBeta = "-beta";
    size_t at = text.find(kBeta);
    if (at == std::string::npos) return {text, false, 0};
    // A bare "-beta" has number 0, so "1.3-beta" sorts before "1.3-beta1".
    return {text.substr(0, at), true, toInt(text.substr(at + kBeta.size()))};
}
}  // namespace

VersionHelper::VersionComparisonResult VersionHelper::CompareVersions(const std::string& versionA,
                                                                      const std::string& versionB) {
    if (versionA == versionB) return Result::Equal;
    const Side a = read(versionA), b = read(versionB);
    if (a.version == b.version) {
        if (a.beta && !b.beta) return Result::Lesser;
        if (!a.beta && b.beta) return Result::Greater;
        if (a.beta && b.beta && a.betaNumber != b.betaNumber)
            return a.betaNumber < b.betaNumber ? Result::Lesser : Result::Greater;
    }
    const auto pa = split(a.version, '.'), pb = split(b.version, '.');
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        // A missing part counts as 0, so "1.2" equals "1.2.0"; "1.2.10" beats "1.2.9" because 10 >
        // 9.
        const int x = i < pa.size() ? toInt(pa[i]) : 0;
        const int y = i < pb.size() ? toInt(pb[i]) : 0;
        if (x != y) return x < y ? Result::Lesser : Result::Greater;
    }
    return Result::Equal;
}
