#pragma once
// A new mail through a mail link opened by the system's handler.
#include <string>
#include <string_view>

namespace TLib {

class Mail {
public:
    static void send(std::string_view mailto, std::string_view subject, std::string_view body);
    // Form escaping (UTF-8 percent-encoding, blanks as '+'), then '+' as "%20".
    static std::string escape(std::string_view text);
};

}  // namespace TLib
