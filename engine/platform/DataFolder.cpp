#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {
std::filesystem::path& current() {
    static auto* p = new std::filesystem::path(DataFolder::defaultPath());
    return *p;
}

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
}  // namespace

std::filesystem::path DataFolder::defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "wavemoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "wavemoor";
    return std::filesystem::temp_directory_path() / "wavemoor";
}

const std::filesystem::path& DataFolder::path() { return current(); }
void DataFolder::set(std::filesystem::path folder) { current() = std::move(folder); }

bool Files::writeAtomic(const std::filesystem::path& file, std::string_view bytes, bool keepBackup) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Failed to write " + file.string() + ": cannot create the temporary file");
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        Log::error("Failed to write " + file.string());
        return false;
    }
    if (keepBackup && std::filesystem::exists(file, ec)) {
        std::filesystem::path bak = file;
        bak += ".bak";
        std::filesystem::copy_file(file, bak, std::filesystem::copy_options::overwrite_existing, ec);
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Log::error("Failed to write " + file.string() + ": " + ec.message());
        return false;
    }
    // The rename itself is durable once the folder is flushed.
    int dfd = ::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> Files::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Files::exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool Files::remove(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::remove(file, ec);
}

}  // namespace engine::platform
