/*
 * Reads image paths and the API level out of plain text from the platform: paths are filtered by
 * their ending, and the level is cut out of the system description. An error while listing leaves
 * a shorter list, and an unreadable level becomes 0, so callers get a usable value either way.
 */
#include "framework/core/system/AndroidHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MediaStore.h"
#include "framework/core/console/Console.h"

namespace TLib {

std::vector<std::string> AndroidHelper::getAllGalleryImagePaths(int limit) {
    using engine::platform::MediaStore;
    std::vector<std::string> paths;
    try {
        for (auto collection : {MediaStore::Collection::External, MediaStore::Collection::Internal}) {
            for (const std::string& path : MediaStore::query(collection, "_data")) {
                size_t dot = path.rfind('.');
                std::string ext = dot == std::string::npos ? "" : path.substr(dot);
                // Only this copy is lowered, so the returned path keeps its case: "/a/B.JPG"
                // passes as ".jpg".
                std::transform(ext.begin(), ext.end(), ext.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
                paths.push_back("file:///" + path);
                if (limit > 0 && static_cast<int>(paths.size()) >= limit) return paths;
            }
        }
    } catch (const std::exception& e) {
        Console::exception(e);
    }
    return paths;
}

int AndroidHelper::getApiLevel() {
    // Kept in a named string because the view below points into it.
    const std::string os = engine::platform::DeviceInfo::operatingSystem();
    size_t dash = os.find('-');
    if (dash == std::string::npos) return 0;
    // Takes at most three characters: "API-26 (x)" gives "26 ", trimmed below to "26".
    std::string_view s = std::string_view(os).substr(dash + 1, 3);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int level = 0;
    // Stops at the first non-digit without an error, so the end pointer is compared as well: "13-"
    // yields 13 but is refused.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), level);
    // Desktop descriptions ("6.1.0-13-amd64") need not hold a level: 0, not a failure.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return 0;
    return level;
}

}  // namespace TLib
