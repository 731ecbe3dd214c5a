#pragma once
// Cross promotion: the list of the maker's other apps (the document), the
// installed marks, the icons and the start of an app or its store page.
// The document comes from one of three sources: Local (the app's own
// document "CrossApp/CrossAppData" with icons from its art), NetworkTest
// (the held document read back through the JSON reader) and NetworkLive
// (downloaded from the file-hosting service, icons downloaded and cached in
// the data folder). The game keeps it Local: nothing is downloaded and no
// preference is written.
//
// Icon ids come from a downloaded document, so only safe file-name
// characters are accepted as cache file names.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "framework/core/base/ComponentSingleton.h"
#include "services/crossapp/AppData.h"

namespace CrossApp {

enum class Log : int { Request = 0, ClickMI = 1, ClickMG = 2, ClickNI = 3, ClickNG = 4 };
const char* logName(Log log);

class CrossAppManager : public TLib::ComponentSingleton<CrossAppManager> {
public:
    enum class BuildType : int { Local = 0, NetworkTest = 1, NetworkLive = 2 };
    using eBuildType = BuildType;
    using Callback = std::function<void(bool)>;
    using TextureCallback = std::function<void(bool, std::shared_ptr<engine::Texture2D>)>;
    using SpriteCallback = std::function<void(bool, std::shared_ptr<engine::Sprite>)>;

    static constexpr const char* VersionSaveKey = "appversion1234";
    static constexpr const char* VerstionIconPrefix = "ca_icon_";
    static constexpr const char* LocalDocumentPath = "CrossApp/CrossAppData";

    // The file-hosting service's download prefix and the document's file id (settings; empty by default).
    static void setNetworkSource(std::string urlPrefix, std::string infoFieldId);
    static const std::string& urlPrefix();
    static const std::string& infoFieldId();

    BuildType buildType() const { return m_buildType; }
    void setBuildType(BuildType t) { m_buildType = t; }

    void RequestAppData(Callback callback);
    void CheckAppData(const Callback& callback);
    bool IsAppInstalled(const std::string& packageName);
    void RequestImage(const std::string& fileId, TextureCallback callback);
    // The art "CrossApp/" + fileName of the app's own resources (a sprite of the art table).
    void RequestLocalImage(const std::string& fileName, const SpriteCallback& callback);
    bool IsExistImage(const std::string& fileId) const;
    bool SaveImage(const std::shared_ptr<engine::Texture2D>& texture, const std::string& fileName) const;
    // Null when the file is missing, empty or not an image.
    std::shared_ptr<engine::Texture2D> LoadImage(const std::string& fileName) const;
    bool SetRawJson(const std::string& rawJson);
    std::string GetRawJson() const;
    // Starts the app or opens its store page; true when the app was started.
    bool StartApp(const std::string& packageName);
    NormalData* GetAppData(const std::string& package);
    void StartStore(const std::string& packageName);

    const std::optional<AppData>& appData() const { return m_appData; }
    bool recvSuccess() const { return m_recvSuccess; }

    // Letters, digits, '_' and '-', at most 64: nothing that walks out of the cache folder.
    static bool isSafeFileId(const std::string& fileId);
    static std::filesystem::path iconPath(const std::string& fileId);

protected:
    void awake() override;

private:
    engine::Routine coRequestNetworkTest(Callback callback);
    engine::Routine coRequestLive(Callback callback);
    engine::Routine coRequestImage(std::string fileId, TextureCallback callback);

    std::optional<AppData> m_appData;
    bool m_recvSuccess = false;
    BuildType m_buildType = BuildType::NetworkLive;
};

}  // namespace CrossApp
