#pragma once
// Resources by path (no extension) below the resource root, normally
// assets/Resources/. Text assets now (".json", ".txt", ".bytes"); images and
// sounds are added by the media back ends. Asynchronous loads complete on
// later frames, in the order they were started.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct TextAsset {
    std::string path;  // the resource path it was loaded by
    std::string text;
};

class ResourceRequest : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }
    // The loaded asset, or null when the resource does not exist.
    std::shared_ptr<const TextAsset> asset() const { return m_asset; }

private:
    friend class Resources;
    std::string m_path;
    std::shared_ptr<const TextAsset> m_asset;
};

class Resources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // The root baked into the build (the repository's assets), whatever setRoot chose.
    static std::filesystem::path builtInRoot();

    static std::shared_ptr<const TextAsset> loadText(const std::string& path);
    static std::shared_ptr<ResourceRequest> loadTextAsync(const std::string& path);
    // A load of any other kind (templates, clips, sprites) in the same queue:
    // `load` runs on a later frame, in start order with every other
    // asynchronous load, and the operation completes right after it.
    static std::shared_ptr<AsyncOperation> loadAsync(std::function<void()> load);
    static bool exists(const std::string& path);
    // The file a path resolves to, for back ends that load binary data.
    static std::optional<std::filesystem::path> resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions);

    // In-memory text resources that shadow files (tests, generated data).
    static void addText(const std::string& path, std::string text);
    static void removeText(const std::string& path);
    static void clearOverrides();

    // Releases cached assets that nothing else references; returns how many.
    static size_t unloadUnused();
    static size_t cachedCount();

    // Completes the requests started before this frame (called by the application).
    static void completePending();
    static size_t pendingCount();
    static void reset();
};

}  // namespace engine
