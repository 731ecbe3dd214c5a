/*
 * Joins path parts with '/' and lists the regular files of a folder. The two path makers only pick
 * a base folder and leave the separator to combine. The listing tests each name's extension
 * against the excluded set first and cuts the extension off afterwards, so the filter works the
 * same whether or not extensions are wanted in the result.
 */
#include "framework/core/io/FileHelper.h"

#include <filesystem>
#include <system_error>

#include "engine/scene/Resources.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/console/Console.h"

namespace TLib {

namespace {

// The extension as the rest of the code reads it: from the last dot of the name, "" when none or trailing.
std::string extensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    // "a.tar.gz" gives ".gz", while "name." and "name" both give "".
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

}  // namespace

std::string FileHelper::makeDataPath(std::string_view filename) {
    return combine(engine::Resources::root().parent_path().string(), filename);
}

std::string FileHelper::makePersistentDataPath(std::string_view filename) {
    return combine(engine::platform::DataFolder::path().string(), filename);
}

std::string FileHelper::combine(std::string_view path1, std::string_view path2) {
    if (path2.empty()) return std::string(path1);
    if (path1.empty() || path2.front() == '/') return std::string(path2);
    std::string out(path1);
    // Both parts are known to be non-empty here, so back() is valid; "a/" with "b" gives "a/b",
    // not "a//b".
    if (out.back() != '/') out += '/';
    out += path2;
    return out;
}

std::vector<std::string> FileHelper::getFiles(std::string_view path, bool withoutExtension,
                                              const std::set<std::string>& exceptExtentions) {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path(path), ec), end;
    if (ec) {
        Console::error("Failed getFiles(), {0}: {1}", path, ec.message());
        return out;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fe;
        // An entry whose type cannot be read answers false and is skipped like a folder, without
        // ending the listing.
        if (!it->is_regular_file(fe)) continue;
        std::string name = it->path().filename().string();
        std::string ext = extensionOf(name);
        if (exceptExtentions.count(ext)) continue;
        if (withoutExtension) {
            size_t dot = name.rfind('.');
            // Only the last extension goes: "a.tar.gz" becomes "a.tar". "a.png" and "a.json" both
            // become "a", so the result can hold duplicates.
            if (dot != std::string::npos) name.resize(dot);
        }
        out.push_back(std::move(name));
    }
    return out;
}

}  // namespace TLib
