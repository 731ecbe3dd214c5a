/*
 * Obtains the cross-promotion document, marks which listed apps are installed, supplies icons and
 * starts apps or their store pages. awake() loads the carried document; RequestAppData() then
 * answers from it or starts a routine chosen by the build type, and a successful routine ends in
 * CheckAppData(), which sets m_recvSuccess. Icons come from the art table through
 * RequestLocalImage(), or through RequestImage(), which tries the cache file before downloading.
 * The build type has to be set before the first request, because one success in a network mode
 * answers the later ones.
 */
#include "services/crossapp/CrossAppManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Packages.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/ImageDecoder.h"
#include "engine/scene/Resources.h"
#include "engine/testing/ResetRegistry.h"
#include "framework/core/console/Console.h"
#include "framework/core/system/ApplicationHelper.h"

namespace CrossApp {
namespace {
struct Source {
    std::string urlPrefix;
    std::string infoFieldId;
};
Source& source() {
    static Source s;
    return s;
}

// The art table knows the name (local icons are art, not files).
bool artKnows(const std::string& name) {
    auto asset = engine::Resources::loadText("Sprite/sprites");
    if (!asset) return false;
    auto j = nlohmann::json::parse(asset->text, nullptr, false);
    if (!j.is_object()) return false;
    // Accepts both layouts: the names under a "sprites" key, or directly at the top level.
    const auto& table = j.contains("sprites") ? j["sprites"] : j;
    return table.is_object() && table.contains(name);
}
}  // namespace

WM_HARNESS_RESET(CrossAppSource, [] { source() = Source{}; });

const char* logName(Log log) {
    switch (log) {
        case Log::Request: return "Request";
        case Log::ClickMI: return "ClickMI";
        case Log::ClickMG: return "ClickMG";
        case Log::ClickNI: return "ClickNI";
        case Log::ClickNG: return "ClickNG";
    }
    return "";
}

void CrossAppManager::setNetworkSource(std::string urlPrefix, std::string infoFieldId) {
    source() = {std::move(urlPrefix), std::move(infoFieldId)};
}
const std::string& CrossAppManager::urlPrefix() { return source().urlPrefix; }
const std::string& CrossAppManager::infoFieldId() { return source().infoFieldId; }

void CrossAppManager::awake() {
    ComponentSingleton::awake();
    // The document the app carries: the list of local mode.
    if (auto asset = engine::Resources::loadText(LocalDocumentPath)) {
        // If the text does not parse, m_appData stays empty and a Local request then reports
        // false.
        m_appData = AppData::parse(asset->text);
        if (!m_appData) TLib::Console::error("{0} is not a cross-promotion document", LocalDocumentPath);
    }
}

void CrossAppManager::RequestAppData(Callback callback) {
    if (!callback) return;
    // After one success in a network mode the held document is reused, with no new download and no
    // refresh of the installed marks.
    if (m_recvSuccess) {
        callback(true);
        return;
    }
    switch (m_buildType) {
        case BuildType::NetworkTest: startRoutine(coRequestNetworkTest(std::move(callback))); return;
        case BuildType::NetworkLive: startRoutine(coRequestLive(std::move(callback))); return;
        default:
            // Local mode does not set m_recvSuccess, so the installed marks are refreshed on each
            // request. The callback runs before this method returns.
            if (m_appData)
                for (auto& n : m_appData->normalDatas) n.m_installed = IsAppInstalled(n.package);
            callback(static_cast<bool>(m_appData));
            return;
    }
}

engine::Routine CrossAppManager::coRequestNetworkTest(Callback callback) {
    // The round trip through JSON drops the installed marks, and CheckAppData() sets them again.
    if (m_appData) m_appData = AppData::parse(GetRawJson());
    CheckAppData(callback);
    // The co_await makes this function a coroutine; CheckAppData() has already answered the
    // callback by this point.
    co_await engine::nextFrame();
}

engine::Routine CrossAppManager::coRequestLive(Callback callback) {
    if (urlPrefix().empty() || infoFieldId().empty()) {
        TLib::Console::error("CrossAppManager: no file-hosting address is set");
        callback(false);
        co_return;
    }
    auto op = engine::platform::WebRequests::current().send(urlPrefix() + infoFieldId());
    co_await op;
    if (op->failed()) {
        callback(false);
        co_return;
    }
    // Parsed into a local first, so a bad download leaves the document held until now untouched.
    auto parsed = AppData::parse(op->response().text());
    if (!parsed) {
        callback(false);
        co_return;
    }
    m_appData = std::move(parsed);
    CheckAppData(callback);
}

void CrossAppManager::CheckAppData(const Callback& callback) {
    if (!m_appData) {
        if (callback) callback(false);
        return;
    }
    // The stored version only moves up: with 5 stored, a document of version 3 leaves it at 5.
    if (engine::platform::Preferences::getInt(VersionSaveKey, 0) < m_appData->ver)
        engine::platform::Preferences::setInt(VersionSaveKey, m_appData->ver);
    for (auto& n : m_appData->normalDatas) n.m_installed = IsAppInstalled(n.package);
    m_recvSuccess = true;
    if (callback) callback(true);
}

// A query that throws counts as not installed, which makes StartApp() open the store page for a
// listed app.
bool CrossAppManager::IsAppInstalled(const std::string& packageName) {
    try {
        return engine::platform::Packages::isInstalled(packageName);
    } catch (const std::exception& e) {
        TLib::Console::error(std::string("exception ") + e.what());
        return false;
    }
}

bool CrossAppManager::isSafeFileId(const std::string& fileId) {
    if (fileId.empty() || fileId.size() > 64) return false;
    // The loop variable is an unsigned char because std::isalnum has undefined behaviour for
    // negative values other than EOF.
    for (unsigned char c : fileId)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::filesystem::path CrossAppManager::iconPath(const std::string& fileId) {
    return engine::platform::DataFolder::path() / (fileId + ".png");
}

void CrossAppManager::RequestImage(const std::string& fileId, TextureCallback callback) {
    if (!callback) return;
    // Checked before the id becomes part of a file path, a preference key or a download address.
    if (!isSafeFileId(fileId)) {
        TLib::Console::error("CrossAppManager: icon id {0} refused", fileId);
        callback(false, nullptr);
        return;
    }
    startRoutine(coRequestImage(fileId, std::move(callback)));
}

// The parameters are taken by value so that they live in the coroutine's frame while the download
// is awaited; references could dangle.
engine::Routine CrossAppManager::coRequestImage(std::string fileId, TextureCallback callback) {
    // Read once before the wait, so an icon is recorded under the version it was requested for
    // even if the document changes meanwhile.
    const int ver = m_appData ? m_appData->ver : 0;
    const std::string key = std::string(VerstionIconPrefix) + fileId;
    // A cached icon is current when its recorded version is not below the document's: 2 recorded
    // against version 3 fetches again. With version 0 the default of 0 for a missing key passes,
    // so the file's existence decides.
    if (engine::platform::Preferences::getInt(key, 0) >= ver && IsExistImage(fileId)) {
        if (auto texture = LoadImage(fileId)) {
            callback(true, texture);
            co_return;
        }
        // A cache file that does not decode is fetched again.
        TLib::Console::warning("CrossAppManager: cached icon {0} does not decode; fetching it again", fileId);
    }
    if (urlPrefix().empty()) {
        callback(false, nullptr);
        co_return;
    }
    auto op = engine::platform::WebRequests::current().send(urlPrefix() + fileId);
    co_await op;
    auto texture = op->failed() ? nullptr : engine::decodeImage(op->response().body);
    if (!texture) {
        callback(false, nullptr);
        co_return;
    }
    // The version is recorded only after the file is written; otherwise an old file could pass as
    // current. A failed save still delivers the texture.
    if (SaveImage(texture, fileId)) engine::platform::Preferences::setInt(key, ver);
    callback(true, texture);
}

void CrossAppManager::RequestLocalImage(const std::string& fileName, const SpriteCallback& callback) {
    if (!callback) return;
    const std::string name = "CrossApp/" + fileName;
    if (fileName.empty() || !artKnows(name)) {
        callback(false, nullptr);
        return;
    }
    callback(true, engine::Sprite::named(name));
}

bool CrossAppManager::IsExistImage(const std::string& fileId) const {
    return isSafeFileId(fileId) && engine::platform::Files::exists(iconPath(fileId));
}

bool CrossAppManager::SaveImage(const std::shared_ptr<engine::Texture2D>& texture, const std::string& fileName) const {
    if (!texture || !isSafeFileId(fileName)) return false;
    // The decoded texture is encoded anew, so the cache holds PNG whatever image format was
    // downloaded.
    const auto png = texture->encodeToPNG();
    if (png.empty()) return false;
    return engine::platform::Files::writeAtomic(
        iconPath(fileName), std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), false);
}

std::shared_ptr<engine::Texture2D> CrossAppManager::LoadImage(const std::string& fileName) const {
    if (!isSafeFileId(fileName)) return nullptr;
    auto bytes = engine::platform::Files::read(iconPath(fileName), 8u << 20);
    if (!bytes || bytes->empty()) return nullptr;
    return engine::decodeImage(std::vector<uint8_t>(bytes->begin(), bytes->end()));
}

bool CrossAppManager::SetRawJson(const std::string& rawJson) {
    auto parsed = AppData::parse(rawJson);
    if (!parsed) {
        TLib::Console::error("CrossAppManager: not a cross-promotion document");
        return false;
    }
    m_appData = std::move(parsed);
    return true;
}

std::string CrossAppManager::GetRawJson() const { return m_appData ? m_appData->toJson() : std::string(); }

bool CrossAppManager::StartApp(const std::string& packageName) {
    // Only normalDatas is searched, so a package outside that list goes straight to launch. The
    // store path returns false because no app was started.
    if (NormalData* listed = GetAppData(packageName); listed && !listed->installed()) {
        StartStore(packageName);
        return false;
    }
    try {
        engine::platform::Packages::launch(packageName);
        return true;
    } catch (const std::exception& e) {
        TLib::Console::error(std::string("exception ") + e.what());
        return false;
    }
}

// The pointer refers into m_appData and dangles once a new document replaces it, for example
// through SetRawJson(). With duplicate packages the first entry wins.
NormalData* CrossAppManager::GetAppData(const std::string& package) {
    if (!m_appData) return nullptr;
    for (auto& n : m_appData->normalDatas)
        if (n.package == package) return &n;
    return nullptr;
}

void CrossAppManager::StartStore(const std::string& packageName) { TLib::ApplicationHelper::openMarket(packageName); }

}  // namespace CrossApp
