#pragma once
// The persistent data folder: $XDG_DATA_HOME/wavemoor, by default
// ~/.local/share/wavemoor; the launcher's --data-dir or a test's temporary
// folder replaces it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class DataFolder {
public:
    static const std::filesystem::path& path();
    static void set(std::filesystem::path folder);
    static std::filesystem::path defaultPath();
};

// Every write of ours is atomic: a temporary file beside the target, flushed
// to disk, then renamed over it. With keepBackup the previous file becomes
// "<name>.bak" by a hard link made before the rename (renamed into place,
// so the backup is never half written), or by a flushed copy where the
// folder cannot link. A kill at any moment leaves the old or the new file,
// and a backup that is a whole earlier file or the old backup.
class Files {
public:
    struct Write {
        std::filesystem::path file;
        std::string_view bytes;
    };

    static bool writeAtomic(const std::filesystem::path& file, std::string_view bytes, bool keepBackup = true);
    // Several files at the cost of one durable write each: every temporary
    // file is written and flushed, then all are renamed, then each folder is
    // flushed once. Each file is replaced atomically on its own; the answer
    // says which writes succeeded, in order.
    static std::vector<bool> writeAllAtomic(const std::vector<Write>& writes, bool keepBackup = true);
    // The whole file; nullopt when it cannot be opened or holds more than maxBytes.
    static std::optional<std::string> read(const std::filesystem::path& file,
                                           std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());
    // A flushed copy under a new name, renamed into place: a kill leaves the
    // whole copy or none (a stale "<to>.tmp" at most).
    static bool copyAtomic(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool exists(const std::filesystem::path& file);
    static bool remove(const std::filesystem::path& file);

    // Crash tests stop a process between the steps of a write: the observer
    // is called after each step ("temp created", "temp written", "backup
    // linked", "backup renamed", "renamed", "folder synced"; for a copy "copy
    // written", "copy renamed") with the file concerned. Nothing in the game
    // sets one.
    using StepObserver = std::function<void(std::string_view step, const std::filesystem::path& file)>;
    static void setStepObserver(StepObserver observer);
};

}  // namespace engine::platform
