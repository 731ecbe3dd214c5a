/*
 * Cuts text by scanning forward from pos, the end of the last delimiter, and adds the remainder as
 * the final piece. Empty input therefore gives one empty piece, and "a,,b" cut at commas gives
 * "a", "" and "b".
 */
#include "framework/core/SystemHelper.h"

namespace TLib {

std::vector<std::string> SystemHelper::fsplit(std::string_view src, char delim) {
    return fsplit(src, std::string_view(&delim, 1));
}

std::vector<std::string> SystemHelper::fsplit(std::string_view src, std::string_view delim) {
    std::vector<std::string> out;
    // An empty delimiter matches at every position without advancing pos, so the text is returned
    // whole.
    if (delim.empty()) {
        out.emplace_back(src);
        return out;
    }
    size_t pos = 0;
    for (;;) {
        size_t at = src.find(delim, pos);
        if (at == std::string_view::npos) break;
        out.emplace_back(src.substr(pos, at - pos));
        pos = at + delim.size();
    }
    out.emplace_back(src.substr(pos));
    return out;
}

std::vector<std::string> SystemHelper::fsplit(std::string_view src, const std::vector<std::string>& delims) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (;;) {
        size_t at = std::string_view::npos;
        size_t len = 0;
        for (const auto& d : delims) {
            if (d.empty()) continue;  // an empty delimiter would cut forever
            size_t found = src.find(d, pos);
            if (found != std::string_view::npos) {
                at = found;
                len = d.size();
                // List order wins over position: "a;b,c" with the delimiters "," and ";" gives
                // "a;b" and "c", as the semicolon is already behind pos.
                break;
            }
        }
        if (at == std::string_view::npos) break;
        out.emplace_back(src.substr(pos, at - pos));
        pos = at + len;
    }
    out.emplace_back(src.substr(pos));
    return out;
}

}  // namespace TLib
