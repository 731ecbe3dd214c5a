#pragma once
// The platform's share sheet. The desktop has none: this stand-in takes the
// file as the system would (it must exist and be readable), keeps a copy
// under "Shared/" in the data folder as what was handed over, records each
// share and logs its path. A test can tell it to fail.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

class ShareSheet {
public:
    struct Share {
        std::filesystem::path file;  // the file handed over
        std::filesystem::path copy;  // where the stand-in put it
        std::string subject;
        std::string mimeType;
    };

    // False, sharing nothing, when the file cannot be read or the copy not written.
    static bool shareFile(const std::filesystem::path& file, const std::string& subject,
                          const std::string& mimeType = "");
    static const std::vector<Share>& shares();
    static void setFailing(bool failing);
    static void reset();
};

}  // namespace engine::platform
