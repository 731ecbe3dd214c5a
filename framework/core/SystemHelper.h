#pragma once
// Small static helpers: network reachability, time conversions, text
// splitting and formatting, random picks and shuffles.
#include <string>
#include <string_view>
#include <vector>

namespace TLib {

class SystemHelper {
public:
    // The pieces between the delimiters, empty pieces included: always one
    // more piece than delimiters found.
    static std::vector<std::string> fsplit(std::string_view src, char delim);
    static std::vector<std::string> fsplit(std::string_view src, std::string_view delim);
    // At each step the delimiters are tried in list order and the first one
    // found anywhere further on makes the cut (not necessarily the nearest).
    static std::vector<std::string> fsplit(std::string_view src, const std::vector<std::string>& delims);
};

}  // namespace TLib
