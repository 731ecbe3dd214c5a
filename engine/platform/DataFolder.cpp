/*
 * Keeps the data folder's path and does the file work that has to survive a kill. A write goes to
 * a ".tmp" file beside its target, is flushed, optionally has the old file kept as ".bak", and is
 * then renamed into place before the folder itself is flushed. That order carries the guarantee: a
 * rename ahead of the flush could leave a whole name on half a file. The observer is told of the
 * steps as they pass, and failures come back as false or nullopt.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {
// The default is worked out at the first use, so later changes to the environment are not seen.
// The object is never destroyed, which keeps it usable by code that runs during process exit.
std::filesystem::path& current() {
    static auto* p = new std::filesystem::path(DataFolder::defaultPath());
    return *p;
}

// write() may take fewer bytes than asked: of 10 bytes it may take 4, and the loop goes on with p
// moved by 4 and 6 left. A signal arriving before anything was written (EINTR) is retried and is
// no failure.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

Files::StepObserver& observer() {
    static auto* o = new Files::StepObserver();
    return *o;
}

void step(std::string_view name, const std::filesystem::path& file) {
    if (auto& o = observer()) o(name, file);
}

// += appends to the name itself, so "save.dat" gives "save.dat.tmp"; the / operator would make a
// new path component.
std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// A bare file name has an empty parent path, which open() cannot open, so the current folder
// stands in.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Writes and flushes a new file (truncating one left by an earlier kill).
bool writeNewFile(const std::filesystem::path& tmp, std::string_view bytes, const std::filesystem::path& target) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    step("temp created", target);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close() comes first in the expression so that the descriptor is released even when the write
    // or flush failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
    return ok;
}

// The previous file becomes the backup in one rename. An empty previous
// file is not kept: it would replace a backup worth having.
void keepPrevious(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // An error here usually means there is no previous file yet, as on a first write.
    if (ec || size == 0) return;
    const auto bak = withSuffix(file, ".bak");
    const auto bakTmp = withSuffix(file, ".bak.tmp");
    ::unlink(bakTmp.c_str());  // left by an earlier kill
    // The link gives the old contents a second name while the target keeps its own, so the target
    // is never absent. link() refuses an existing name, hence the unlink before it.
    if (::link(file.c_str(), bakTmp.c_str()) != 0) {
        // A folder without hard links: a flushed copy instead.
        auto bytes = Files::read(file);
        if (!bytes || !writeNewFile(bakTmp, *bytes, file)) {
            engine::Log::warning("Could not keep " + file.string() + " as its backup");
            return;
        }
    }
    step("backup linked", file);
    if (::rename(bakTmp.c_str(), bak.c_str()) != 0) {
        ::unlink(bakTmp.c_str());
        engine::Log::warning("Could not keep " + file.string() + " as its backup");
        return;
    }
    step("backup renamed", file);
}

// A rename changes the folder's entries, not the file's contents, so it is the folder that needs
// the flush.
void syncFolder(const std::filesystem::path& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
}  // namespace

std::filesystem::path DataFolder::defaultPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "wavemoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "wavemoor";
    return std::filesystem::temp_directory_path() / "wavemoor";
}

const std::filesystem::path& DataFolder::path() { return current(); }
void DataFolder::set(std::filesystem::path folder) { current() = std::move(folder); }

bool Files::writeAtomic(const std::filesystem::path& file, std::string_view bytes, bool keepBackup) {
    return writeAllAtomic({Write{file, bytes}}, keepBackup).front();
}

// Works in passes over the same indices: write, flush, close and check, then rename. The bytes are
// views, so the caller's buffers must live until the call returns. A file that fails is dropped
// from the later passes while the others go on.
std::vector<bool> Files::writeAllAtomic(const std::vector<Write>& writes, bool keepBackup) {
    std::vector<bool> ok(writes.size(), false);
    // Every new file is on disk before any old one is replaced. The files are
    // written first and then flushed side by side: the file system commits
    // flushes that wait together at once, where one after another each waits
    // for the disk on its own. Each is still on disk before anything is renamed.
    std::vector<int> fds(writes.size(), -1);
    for (size_t i = 0; i < writes.size(); ++i) {
        const auto& file = writes[i].file;
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        const auto tmp = withSuffix(file, ".tmp");
        // The descriptors stay open until the flushes are done, so a call holds one for each file
        // at once. A failed open leaves a negative value, which the later passes test.
        fds[i] = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fds[i] < 0) continue;
        step("temp created", file);
        ok[i] = writeAll(fds[i], writes[i].bytes);
    }
    // One char per file, not vector<bool>: that packs neighbours into shared bits, and threads
    // setting different entries would race.
    std::vector<char> synced(writes.size(), 0);
    auto flush = [&](size_t i) { synced[i] = ok[i] && ::fsync(fds[i]) == 0; };
    // The calling thread counts as a worker: 3 files use 2 extra threads, 40 files use 15, and a
    // single file uses none.
    const size_t workers = std::min<size_t>(writes.size(), 16);
    if (workers <= 1) {
        for (size_t i = 0; i < writes.size(); ++i) flush(i);
    } else {
        std::atomic<size_t> next{0};
        std::vector<std::thread> threads;
        for (size_t w = 1; w < workers; ++w) {
            try {
                threads.emplace_back([&] {
                    for (size_t i = next++; i < writes.size(); i = next++) flush(i);
                });
            } catch (const std::system_error&) {
                break;  // no more threads: this one flushes the rest
            }
        }
        // next hands each index out once, so this thread and the others share the work without
        // overlap, however many threads could be started.
        for (size_t i = next++; i < writes.size(); i = next++) flush(i);
        for (auto& t : threads) t.join();
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        const auto& file = writes[i].file;
        ok[i] = false;
        // From here ok means written, flushed and closed without error.
        if (fds[i] >= 0) ok[i] = (::close(fds[i]) == 0) && synced[i];
        if (!ok[i]) {
            std::error_code ec;
            if (fds[i] >= 0) std::filesystem::remove(withSuffix(file, ".tmp"), ec);
            Log::error("Failed to write " + file.string() + ": the temporary file cannot be written");
        } else {
            step("temp written", file);
        }
    }
    std::vector<std::filesystem::path> folders;
    for (size_t i = 0; i < writes.size(); ++i) {
        if (!ok[i]) continue;
        const auto& file = writes[i].file;
        const auto tmp = withSuffix(file, ".tmp");
        // Has to come before the rename, which takes the old file's name away.
        if (keepBackup) keepPrevious(file);
        if (::rename(tmp.c_str(), file.c_str()) != 0) {
            // Saved at once, because unlink() may overwrite errno.
            const int error = errno;
            ::unlink(tmp.c_str());
            Log::error("Failed to write " + file.string() + ": " + std::strerror(error));
            ok[i] = false;
            continue;
        }
        step("renamed", file);
        const auto folder = folderOf(file);
        // Writes to a/x, a/y and b/z flush a and b once each.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    // The renames are durable once their folders are flushed.
    for (const auto& folder : folders) {
        syncFolder(folder);
        step("folder synced", folder);
    }
    return ok;
}

// A file of exactly maxBytes is accepted and one byte more is refused. An empty file gives an
// empty string, not nullopt.
std::optional<std::string> Files::read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last block is usually short: read() then marks the stream as failed, yet gcount()
        // still tells how much arrived. 100,000 bytes come as 65,536 and 34,464.
        const auto n = static_cast<size_t>(in.gcount());
        if (n == 0) break;
        if (bytes.size() + n > maxBytes) return std::nullopt;
        bytes.append(buffer, n);
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Unlike writeAllAtomic(), this does not create the destination folder, and it keeps no backup of
// a file it replaces.
bool Files::copyAtomic(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto tmp = withSuffix(to, ".tmp");
    std::error_code ec;
    std::filesystem::copy_file(from, tmp, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        ::unlink(tmp.c_str());
        return false;
    }
    step("copy written", to);
    if (::rename(tmp.c_str(), to.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    step("copy renamed", to);
    syncFolder(folderOf(to));
    return true;
}

void Files::setStepObserver(StepObserver o) { observer() = std::move(o); }

bool Files::exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// False covers both a file that was not there and one that could not be removed.
bool Files::remove(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::remove(file, ec);
}

}  // namespace engine::platform
