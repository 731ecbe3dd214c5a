#pragma once
// Paths in the application's folders and folder listings.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace TLib {

class FileHelper {
public:
    // The application's data folder (the one that holds the resources) combined with filename.
    static std::string makeDataPath(std::string_view filename);
    // The persistent data folder (the launcher's or the harness's) combined with filename.
    static std::string makePersistentDataPath(std::string_view filename);
    // A separator is added between the parts when needed; a rooted second part replaces the first.
    static std::string combine(std::string_view path1, std::string_view path2);
    // Names of the files directly in the folder, in listing order, without
    // their folder and, when asked, without their extension; extensions (with
    // the dot, compared exactly) in exceptExtentions are left out. A folder
    // that cannot be listed gives nothing, with an error line.
    static std::vector<std::string> getFiles(std::string_view path, bool withoutExtension,
                                             const std::set<std::string>& exceptExtentions = {});
};

}  // namespace TLib
