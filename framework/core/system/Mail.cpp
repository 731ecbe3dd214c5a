/*
 * Builds a mailto link with escaped subject and body and hands it to the platform's link opener.
 */
#include "framework/core/system/Mail.h"

#include "engine/platform/UrlOpener.h"

namespace TLib {

std::string Mail::escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 still give indexes of 0 to 15 into hex: 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    std::string result;
    // A '+' here can only stand for a blank, since a literal one already became "%2B": "a+b c"
    // ends as "a%2Bb%20c".
    for (char c : out) result += c == '+' ? std::string("%20") : std::string(1, c);
    return result;
}

void Mail::send(std::string_view mailto, std::string_view subject, std::string_view body) {
    std::string url = "mailto:";
    url += mailto;
    url += "?subject=" + escape(subject) + "&body=" + escape(body);
    engine::platform::UrlOpener::current().open(url);
}

}  // namespace TLib
