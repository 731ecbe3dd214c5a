#pragma once
// The cross-promotion document: the featured app and the further apps, as
// one JSON object whose keys are the field names. Installed marks and
// textures are run-time state and are not part of the document.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace CrossApp {

struct MainData {
    std::string package;
    std::string title;
    std::string desc;
    std::string icon;  // file id on the file-hosting service
    std::string iconLocalFileName;  // art of the app's own resources
    bool m_installed = false;
    bool installed() const { return m_installed; }
};

struct NormalData {
    std::string package;
    std::string title;
    std::string icon;
    std::string iconLocalFileName;
    bool newUpdate = false;
    bool m_installed = false;
    std::shared_ptr<engine::Texture2D> m_texture;
    bool installed() const { return m_installed; }
    const std::shared_ptr<engine::Texture2D>& texture() const { return m_texture; }
};

struct AppData {
    int ver = 0;
    MainData mainData;
    std::vector<NormalData> normalDatas;

    // nullopt when the text is not a document (not JSON, a field of the wrong kind).
    static std::optional<AppData> parse(const std::string& json);
    std::string toJson() const;
};

}  // namespace CrossApp
