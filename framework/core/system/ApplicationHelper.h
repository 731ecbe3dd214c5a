#pragma once
// Opening the store page of an app or a web page with the system's handler.
#include <string>

namespace TLib {

class ApplicationHelper {
public:
    // "market://details?id=" + packageName, as given.
    static void openMarket(const std::string& packageName);
    static void openUrl(const std::string& url);
};

}  // namespace TLib
