#pragma once
// The persistent data folder: $XDG_DATA_HOME/wavemoor, by default
// ~/.local/share/wavemoor; the launcher's --data-dir or a test's temporary
// folder replaces it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

class DataFolder {
public:
    static const std::filesystem::path& path();
    static void set(std::filesystem::path folder);
    static std::filesystem::path defaultPath();
};

// Every write of ours is atomic: a temporary file beside the target, flushed
// to disk, then renamed over it; the previous file is kept as "<name>.bak".
class Files {
public:
    static bool writeAtomic(const std::filesystem::path& file, std::string_view bytes, bool keepBackup = true);
    static std::optional<std::string> read(const std::filesystem::path& file);
    static bool exists(const std::filesystem::path& file);
    static bool remove(const std::filesystem::path& file);
};

}  // namespace engine::platform
