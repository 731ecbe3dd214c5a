#pragma once
// Media-store image paths and the platform's API level, through the
// platform interfaces (a recording stand-in on the desktop).
#include <string>
#include <vector>

namespace TLib {

class AndroidHelper {
public:
    // "file:///" + path of every .png, .jpg or .jpeg image (case-insensitive),
    // external collection first; stops at limit paths when limit is above 0.
    // A failure goes to the console's exception log and the paths found so far are returned.
    static std::vector<std::string> getAllGalleryImagePaths(int limit);
    // The three characters after the first '-' of the system description as
    // an integer; 0 when there is no '-' or they are not a number.
    static int getApiLevel();
    static bool isOreoOver() { return getApiLevel() > 25; }
};

}  // namespace TLib
