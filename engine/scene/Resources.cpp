/*
 * Turns resource paths into shared, read-only text assets and runs queued loads of any kind on a
 * later frame. A text load looks in the cache, then among the in-memory overrides, then on disk
 * below the root, and caches what it found, so a change to an override must also drop the cached
 * asset of that path. Asynchronous requests wait in one queue with the frame they were made on,
 * and completePending runs those from earlier frames. The state is process-wide and has no lock,
 * so calls belong on one thread.
 */
#include "engine/scene/Resources.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/time/Time.h"

namespace engine {
namespace {
struct ResState {
    std::filesystem::path root = WM_ASSET_ROOT;
    std::map<std::string, std::shared_ptr<const TextAsset>> cache;
    std::map<std::string, std::string> overrides;
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        std::function<void()> load;  // runs just before the operation completes
        uint64_t frame;
    };
    std::deque<Pending> pending;
};
// Made on first use and never destroyed, so it also serves calls made during static initialisation
// and at exit.
ResState& rs() {
    static ResState* s = new ResState;
    return *s;
}
// Tried in this order: with both a.json and a.txt on disk, "a" loads the .json.
const std::vector<std::string> kTextExt = {".json", ".txt", ".bytes"};

bool safeRelative(const std::string& path) {
    // Resource paths come from data; keep them inside the resource root.
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole path components, so "a/../b" is refused although it would stay inside, while
    // "a..b" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return !path.empty();
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) { rs().root = std::move(root); }
const std::filesystem::path& Resources::root() { return rs().root; }
std::filesystem::path Resources::builtInRoot() { return WM_ASSET_ROOT; }

std::optional<std::filesystem::path> Resources::resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions) {
    if (!safeRelative(path)) return std::nullopt;
    for (auto& ext : extensions) {
        std::filesystem::path f = rs().root / (path + ext);
        std::error_code ec;
        // With the error code, a path that can't be examined counts as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return std::nullopt;
}

std::shared_ptr<const TextAsset> Resources::loadText(const std::string& path) {
    auto& s = rs();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    std::shared_ptr<TextAsset> asset;
    if (auto it = s.overrides.find(path); it != s.overrides.end()) {
        asset = std::make_shared<TextAsset>(TextAsset{path, it->second});
    } else if (auto file = resolve(path, kTextExt)) {
        // Read at its size in one go: the tables and the string table are hundreds of kilobytes.
        std::ifstream in(*file, std::ios::binary | std::ios::ate);
        if (!in) return nullptr;
        const std::streamoff size = in.tellg();
        std::string text;
        if (size > 0) {
            text.resize(static_cast<size_t>(size));
            in.seekg(0);
            in.read(text.data(), size);
            // Keeps only the bytes that really arrived, should the read end short of the size. An
            // empty file skips this branch and still gives an asset, with empty text.
            text.resize(static_cast<size_t>(in.gcount()));
        } else if (size < 0) {  // no size to be had: streamed
            in.clear();
            in.seekg(0);
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
        asset = std::make_shared<TextAsset>(TextAsset{path, std::move(text)});
    } else {
        // A miss is not cached, so a file or override added later is found by the next call.
        return nullptr;
    }
    s.cache[path] = asset;
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::loadTextAsync(const std::string& path) {
    auto req = std::make_shared<ResourceRequest>(path);
    ResourceRequest* raw = req.get();  // the queue entry holds the request itself
    // The raw pointer stays valid because the entry shares ownership of the request until its load
    // has run, even if the caller drops it.
    rs().pending.push_back({req, [raw] { raw->m_asset = loadText(raw->path()); }, Time::frameCount()});
    return req;
}

std::shared_ptr<AsyncOperation> Resources::loadAsync(std::function<void()> load) {
    auto op = std::make_shared<AsyncOperation>();
    rs().pending.push_back({op, std::move(load), Time::frameCount()});
    return op;
}

bool Resources::exists(const std::string& path) {
    return rs().overrides.count(path) || rs().cache.count(path) || resolve(path, kTextExt).has_value();
}

void Resources::addText(const std::string& path, std::string text) {
    rs().overrides[path] = std::move(text);
    // The next load then builds an asset from the new text; holders of the old asset keep the old
    // text.
    rs().cache.erase(path);
}
void Resources::removeText(const std::string& path) {
    rs().overrides.erase(path);
    rs().cache.erase(path);
}
void Resources::clearOverrides() {
    // Needs the override names, so it runs before they are cleared; assets cached from other files
    // stay.
    for (auto& [p, t] : rs().overrides) rs().cache.erase(p);
    rs().overrides.clear();
}

size_t Resources::unloadUnused() {
    size_t n = 0;
    for (auto it = rs().cache.begin(); it != rs().cache.end();) {
        // A count of one means that only the cache holds the asset.
        if (it->second.use_count() == 1) {
            it = rs().cache.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}
size_t Resources::cachedCount() { return rs().cache.size(); }

void Resources::completePending() {
    auto& q = rs().pending;
    const uint64_t frame = Time::frameCount();
    // In start order; a request made by a completion handler waits for a later frame.
    while (!q.empty() && q.front().frame < frame) {
        // The entry leaves the queue before its load runs, so the load or a completion handler may
        // queue more. Frames never decrease along the queue, so checking the front is enough: a
        // request from frame 10 runs on 11, and one made meanwhile carries 11 and stops the loop.
        ResState::Pending p = std::move(q.front());
        q.pop_front();
        if (p.load) p.load();
        p.operation->complete();
    }
}
size_t Resources::pendingCount() { return rs().pending.size(); }

void Resources::reset() {
    // Dropped requests are neither run nor completed.
    rs().pending.clear();
    rs().cache.clear();
    rs().overrides.clear();
}

}  // namespace engine
