/*
 * Shares a file by reading it whole, writing a copy under the data folder and recording both
 * paths. A step that fails logs an error and returns false before anything is recorded, so
 * shares() lists completed shares only.
 */
#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/ResetRegistry.h"

namespace engine::platform {

namespace {
struct State {
    std::vector<ShareSheet::Share> shares;
    bool failing = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

bool ShareSheet::shareFile(const std::filesystem::path& file, const std::string& subject, const std::string& mimeType) {
    if (state().failing) {
        Log::error("Share failed: the share sheet is unavailable");
        return false;
    }
    const std::optional<std::string> bytes = Files::read(file);
    if (!bytes) {
        Log::error("Share failed: cannot read " + file.string());
        return false;
    }
    // Only the file name is kept, so a/x.png and b/x.png both go to Shared/x.png.
    const std::filesystem::path copy = DataFolder::path() / "Shared" / file.filename();
    std::error_code ec;
    // The error code keeps this call from throwing; a folder that could not be made shows up as
    // the failed write below.
    std::filesystem::create_directories(copy.parent_path(), ec);
    if (!Files::writeAtomic(copy, *bytes, false)) {
        Log::error("Share failed: cannot write " + copy.string());
        return false;
    }
    state().shares.push_back({file, copy, subject, mimeType});
    Log::info("Shared " + copy.string());
    return true;
}

const std::vector<ShareSheet::Share>& ShareSheet::shares() { return state().shares; }
void ShareSheet::setFailing(bool failing) { state().failing = failing; }
void ShareSheet::reset() { state() = State{}; }

}  // namespace engine::platform

WM_HARNESS_RESET(ShareSheet, [] { engine::platform::ShareSheet::reset(); });
